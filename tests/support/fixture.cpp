/*
 * Sets up a whole program in a temporary folder for the interface tests. The constructor points
 * the data home there when the environment has none, then builds the settings, the autostart entry
 * and the instance lock inside it, and bundles these with the fixture's clock, prompter, tones and
 * callbacks into the Services that start() gives to a new MainWindow. The file helpers write and
 * read the task file and notes in the 1254 code page with CR LF line ends. Reads wait for the
 * window's background deletion first. The free functions list the rows of the two record lists and
 * the open reminder and rescheduling windows.
 */
#include "fixture.h"
#include "findchild.h"
#include "platform/linux/desktopautostartentry.h"

#include "core/store/codepage.h"
#include "ui/reminders/reminderwindow.h"
#include "ui/reminders/reschedulewindow.h"

#include <QApplication>
#include <QLabel>
#include <algorithm>

#include <QDir>
#include <QFile>
#include <QListView>

ProgramFixture::ProgramFixture(const QDateTime& now, const QString& commandLine)
    : clock(now), commandLine(commandLine) {
    // A start without a stored data folder uses the default one, which
    // would be the user's own, shared by every test process running at
    // the same time, and locked by the first of them.
    if (!qEnvironmentVariableIsSet("XDG_DATA_HOME")) {
        qputenv("XDG_DATA_HOME", QFile::encodeName(root() + QStringLiteral("/share")));
        // Remembered so the destructor unsets only a variable this fixture set.
        ownsDataHome_ = true;
    }
    QDir(root()).mkpath(QStringLiteral("program"));
    QDir(root()).mkpath(QStringLiteral("config"));
    settings = std::make_unique<SettingsStore>(settingsFile());
    autostart = std::make_unique<DesktopAutostartEntry>(autostartFolder());
    // Each fixture has its own lock file, so fixtures never hold one another's lock.
    singleInstance = std::make_unique<SingleInstance>(root() + QStringLiteral("/velmorici.lock"));
    ProgramPath program = programPathOf(programFolder() + QStringLiteral("/velmorici"));
    // Services holds references to these fixture members, so the fixture must outlive the window.
    // The tray callback reads trayAvailable on each call, so a test may change it after
    // construction; every end code is appended to endedWith in order.
    services = std::make_unique<Services>(Services{
        clock, prompter, *settings, *autostart, tones, *singleInstance, commandLine, program,
        [this] { return trayAvailable; }, [this](int code) { endedWith.append(code); }});
    services->notifier = &notifier;
    services->wakeSignal = &wakeSignal;
}

ProgramFixture::~ProgramFixture() {
    // The window is destroyed first, while the settings, lock and data home it uses still exist.
    main.reset();
    if (ownsDataHome_)
        qunsetenv("XDG_DATA_HOME");
}

void ProgramFixture::storeDataFolder() {
    settings->write(SettingKeys::startSection(), SettingKeys::dataFolder(), dataFolder());
}

void ProgramFixture::writeTaskFile(const QStringList& lines) {
    QDir().mkpath(dataFolder());
    QFile file(dataFolder() + QStringLiteral("zamanlar.000"));
    file.open(QIODevice::WriteOnly);
    // A new file replaces any old one, one CR LF after each line; an empty list leaves an empty
    // file.
    for (const QString& line : lines)
        file.write(encode1254(line) + "\r\n");
}

QStringList ProgramFixture::taskFileLines() const {
    QString text = decode1254(fileBytes(QStringLiteral("zamanlar.000")));
    // "a\r\nb\r\n" splits into "a", "b" and a final empty string, which is then dropped; a missing
    // file reads as no bytes and gives an empty list.
    QStringList lines = text.split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

void ProgramFixture::writeNote(const QString& number, const QString& text) {
    QDir().mkpath(dataFolder());
    QFile file(dataFolder() + number);
    file.open(QIODevice::WriteOnly);
    // The same one closing CR LF that the store writes after a note.
    file.write(encode1254(text) + "\r\n");
}

QByteArray ProgramFixture::fileBytes(const QString& name) const {
    // A deletion finishes its files away from the window's thread.
    if (main)
        main->store().finishBackgroundWork();
    QFile file(dataFolder() + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

MainWindow& ProgramFixture::start() {
    main = std::make_unique<MainWindow>(*services);
    main->start();
    return *main;
}

namespace {

QStringList entriesOf(const QListView* list) {
    QStringList entries;
    for (int i = 0; i < list->model()->rowCount(); ++i)
        entries << list->model()->index(i, list->modelColumn()).data().toString();
    return entries;
}

} // namespace

QStringList visibleEntries(MainWindow& w) {
    return entriesOf(child<QListView>(w, "List1"));
}

QStringList hiddenEntries(MainWindow& w) {
    return entriesOf(child<QListView>(w, "List2"));
}

QList<ReminderWindow*> openReminders() {
    QList<ReminderWindow*> found;
    // Top-level windows that are visible and not in notice mode, found whatever owns them.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* n = qobject_cast<ReminderWindow*>(w); n && n->isVisible() && !n->noticeMode())
            found << n;
    // Ordered by the text of Label1, compared as strings, so the order does not depend on the
    // order in which the windows were made.
    std::sort(found.begin(), found.end(), [](ReminderWindow* a, ReminderWindow* b) {
        return child<QLabel>(a, "Label1")->text() < child<QLabel>(b, "Label1")->text();
    });
    return found;
}

QList<RescheduleWindow*> openRescheduleWindows() {
    QList<RescheduleWindow*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<RescheduleWindow*>(w); f && f->isVisible())
            found << f;
    return found;
}

void closeReminderWindows() {
    // topLevelWidgets returns a list taken before the loop starts, so deleting a window does not
    // change what the loop walks.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<ReminderWindow*>(w) || qobject_cast<RescheduleWindow*>(w))
            delete w;
}
