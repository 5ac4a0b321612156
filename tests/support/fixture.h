#pragma once

#include "core/reminders/beepplan.h"
#include "platform/linux/desktopautostartentry.h"
#include "platform/linux/singleinstance.h"
#include "scriptedprompter.h"
#include "ui/mainwindow/mainwindow.h"

class RescheduleWindow;
#include "ui/common/services.h"

#include <QTemporaryDir>
#include <memory>

// What the visible list and the hidden list of records hold, row by row.
QStringList visibleEntries(MainWindow& w);
QStringList hiddenEntries(MainWindow& w);

// The reminder windows on screen (notice windows left out), oldest first,
// and the rescheduling windows on screen.
QList<ReminderWindow*> openReminders();
QList<RescheduleWindow*> openRescheduleWindows();
// Deletes every reminder, notice and rescheduling window, so none reaches
// into the next test.
void closeReminderWindows();

// Records the sweeps asked for instead of playing them.
class RecordingToneOutput final : public ToneOutput {
public:
    void playSweep(const QVector<int>& frequencies, int toneMilliseconds) override {
        sweeps.append(frequencies);
        lastToneMilliseconds = toneMilliseconds;
    }
    QList<QVector<int>> sweeps;
    int lastToneMilliseconds = 0;
};

// Records the desktop notifications shown and withdrawn.
class RecordingNotifier final : public DesktopNotifier {
public:
    struct Notification {
        QString summary;
        QString body;
        bool withdrawn = false;
    };
    quint64 notify(const QString& summary, const QString& body) override {
        shown.append({summary, body, false});
        return quint64(shown.size());
    }
    void withdraw(quint64 handle) override {
        if (handle > 0 && handle <= quint64(shown.size()))
            shown[qsizetype(handle - 1)].withdrawn = true;
    }
    QList<Notification> shown;
};

// A whole program in a temporary folder: its home with a data folder, a
// settings file and an autostart folder, a program folder for the marker,
// a clock the test sets and a prompter the test scripts. Nothing outside the
// temporary folder is touched.
class ProgramFixture {
public:
    explicit ProgramFixture(const QDateTime& now = QDateTime(QDate(2026, 12, 5), QTime(14, 5, 20)),
                            const QString& commandLine = {});
    ~ProgramFixture();

    QString root() const { return dir.path(); }
    QString dataFolder() const { return root() + QStringLiteral("/data/"); }
    QString programFolder() const { return root() + QStringLiteral("/program"); }
    QString autostartFolder() const { return root() + QStringLiteral("/autostart"); }
    QString settingsFile() const { return root() + QStringLiteral("/config/Velmorıcı.conf"); }

    // Stores the data folder setting so the start uses dataFolder().
    void storeDataFolder();
    // Writes the task file with CR LF line ends in the program's code page.
    void writeTaskFile(const QStringList& lines);
    QStringList taskFileLines() const;
    void writeNote(const QString& number, const QString& text);
    QByteArray fileBytes(const QString& name) const;

    // Makes the main window and runs its start-up; the boxes expected on the
    // way must be scripted before.
    MainWindow& start();
    MainWindow& window() { return *main; }

    QTemporaryDir dir;
    SettableClock clock;
    ScriptedPrompter prompter;
    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<DesktopAutostartEntry> autostart;
    RecordingToneOutput tones;
    RecordingNotifier notifier;
    // Never fires by itself; a test emits woke() for a machine waking.
    WakeSignal wakeSignal;
    std::unique_ptr<SingleInstance> singleInstance;
    bool trayAvailable = true;
    QList<int> endedWith;
    QString commandLine;
    std::unique_ptr<Services> services;
    std::unique_ptr<MainWindow> main;

private:
    // Set while this fixture points XDG_DATA_HOME into its own folder.
    bool ownsDataHome_ = false;
};
