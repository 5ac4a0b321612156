#include "platform/linux/desktopautostartentry.h"

#include "app/program.h"
#include "velmorici_config.h"

#include "platform/linux/alsatoneoutput.h"
#include "platform/linux/freedesktopnotifier.h"
#include "platform/linux/logindwakesignal.h"
#include "platform/linux/singleinstance.h"
#include "ui/common/messageboxprompter.h"
#include "ui/common/programicon.h"
#include "ui/common/programstyle.h"
#include "ui/mainwindow/mainwindow.h"
#include "ui/splash/splashwindow.h"

#include <QApplication>
#include <memory>
#if defined(Q_OS_LINUX) && defined(__GLIBC__)
#include <malloc.h>
#endif
#include <QLibraryInfo>
#include <QSystemTrayIcon>
#include <QThreadPool>
#include <QTimer>
#include <QTranslator>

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

// Gives freed heap pages back to the system.
void releaseFreedMemory() {
#if defined(Q_OS_LINUX) && defined(__GLIBC__)
    malloc_trim(0);
#endif
}

QString commandLineOf(const QStringList& arguments) {
    return arguments.mid(1).join(QLatin1Char(' '));
}

} // namespace

int runProgram(int argc, char** argv) {
    preferXcbOnWayland();
    QApplication app(argc, argv);
    QApplication::setStyle(new ProgramStyle);
    // Drawing the splash's frames starts helper threads in Qt's shared pool;
    // a program that then waits all day should not keep them, with their
    // stacks, for the default half minute.
    QThreadPool::globalInstance()->setExpiryTimeout(1000);
    QApplication::setApplicationName(QStringLiteral(VELMORICI_NAME));
    QApplication::setApplicationVersion(QStringLiteral(VELMORICI_VERSION));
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
    FreedesktopNotifier notifier;
    LogindWakeSignal wakeSignal;
    services.notifier = &notifier;
    services.wakeSignal = &wakeSignal;

    // Every start shows the splash first; after it the main window loads and
    // runs the start-up, which also refuses a second copy. The hidden main
    // window is put together while the splash is up, so its load at the
    // third tick has only the start-up itself to do.
    std::unique_ptr<MainWindow> main;
    auto* splash = new SplashWindow([&main, &services] {
        if (!main)
            main = std::make_unique<MainWindow>(services);
        main->start();
        // The splash and the start-up leave freed memory behind that a
        // program waiting all day should hand back.
        QTimer::singleShot(0, [] { releaseFreedMemory(); });
    });
    splash->setAttribute(Qt::WA_DeleteOnClose);
    splash->showAndWait();
    QTimer::singleShot(0, [&main, &services] {
        if (!main)
            main = std::make_unique<MainWindow>(services);
    });
    return app.exec();
}
