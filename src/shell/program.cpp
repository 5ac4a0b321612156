#include "program.h"

#include "reminders/alsatoneoutput.h"
#include "shell/formana.h"
#include "shell/frmsplash.h"
#include "shell/messageboxprompter.h"
#include "shell/programicon.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QSystemTrayIcon>
#include <QTranslator>
#include <memory>

namespace {

// On a Wayland session a program cannot keep its windows on top; run
// through XWayland where one is there, unless the user chose a platform.
void preferXcbOnWayland() {
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        return;
    if (qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland") ||
        qEnvironmentVariableIsSet("WAYLAND_DISPLAY")) {
        if (qEnvironmentVariableIsSet("DISPLAY"))
            qputenv("QT_QPA_PLATFORM", "xcb");
    }
}

QString commandLineOf(const QStringList& arguments) {
    return arguments.mid(1).join(QLatin1Char(' '));
}

} // namespace

int runProgram(int argc, char** argv) {
    preferXcbOnWayland();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmorıcı"));
    QApplication::setApplicationVersion(QStringLiteral("4.0.0"));
    QApplication::setWindowIcon(programIcon());
    // Ties the windows to the installed launcher and its icon.
    QApplication::setDesktopFileName(QStringLiteral("velmorici"));
    // Reminder and notice windows live on while the main window is hidden.
    QApplication::setQuitOnLastWindowClosed(false);

    QTranslator qtTurkish;
    if (qtTurkish.load(QLocale(QLocale::Turkish, QLocale::Turkey), QStringLiteral("qtbase"),
                       QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTurkish);

    SystemClock clock;
    MessageBoxPrompter prompter;
    SettingsStore settings;
    DesktopAutostartEntry autostart;
    AlsaToneOutput tones;
    SingleInstance singleInstance;
    Services services{clock,
                      prompter,
                      settings,
                      autostart,
                      tones,
                      singleInstance,
                      commandLineOf(QApplication::arguments()),
                      currentProgramPath(),
                      [] { return QSystemTrayIcon::isSystemTrayAvailable(); },
                      [](int code) { QCoreApplication::exit(code); }};

    // Every start shows the splash first; after it the main window loads and
    // runs the start-up, which also refuses a second copy.
    std::unique_ptr<formana> main;
    frmSplash splash([&main, &services]() -> formana& {
        main = std::make_unique<formana>(services);
        main->Form_Load();
        return *main;
    });
    splash.Form_Load();
    return app.exec();
}
