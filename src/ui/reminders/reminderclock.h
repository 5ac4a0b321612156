#pragma once

#include "core/common/failure.h"
#include "core/reminders/duecheck.h"
#include "core/reminders/raisedtasks.h"
#include "core/store/taskrecord.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVector>
#include <functional>
#include <optional>

class QTimer;
class QWidget;
class ProgramContext;
class ReminderWindow;
class RescheduleWindow;

// The two ticks that watch the clock: the due check with the clock caption
// every 15 seconds (Timer1), the list rebuild every 30 seconds (Timer2). A
// task found due is raised in a reminder window of its own; the reminder and
// rescheduling windows it opens report back through its signals.
//
// The ticks stand still while the machine sleeps and may fall far apart
// when the wall clock jumps, so each due check also raises the tasks whose
// minute passed since the previous check (see DueSpan); waking from sleep
// runs a due check at once.
class ReminderClock : public QObject {
    Q_OBJECT
public:
    // The loop interval text when the sound box is ticked, nothing when not.
    using SoundChoice = std::function<std::optional<QString>()>;

    // The windows it opens come up on the screen of screenAnchor.
    ReminderClock(ProgramContext& context, QWidget* screenAnchor, QObject* parent = nullptr);

    void setSoundChoice(SoundChoice choice) { soundChoice_ = std::move(choice); }
    void start();
    void stop();
    // Only the rebuild stops, as when settings mode stays up after a failure.
    void stopRebuilding();

    // The due check: raises every task due in the current minute, and those
    // whose minute passed since the previous check, each in a window of its
    // own, in list order.
    void checkDueTasks();
    // Reloads the pending tasks from the task file, marking the past ones.
    void rebuildLists();
    // Raises the reminder of the task whose position the due check handed
    // over through the position file. Alone, it also rewrites the task file
    // and sounds the sweep; within a due check these come once, after all
    // raises of the tick.
    void raiseReminder();
    // The beep sweep up to the limit in hertz.
    void playSweep(int limit);

    // The reminder window opened last, while it is open.
    ReminderWindow* latestReminder() const;

    // Opens the edit form of a pending task, or brings its open one to the
    // front: a task is never open for editing twice.
    void openEditWindow(const QString& record);
    // The edit form open for a task number, if any.
    RescheduleWindow* editWindowOf(const QString& taskNumber) const;
    // Reads the side file of repeat rules again if it changed; a damaged
    // one is reported once.
    void reloadRepeatRules();

    // Shown in a reminder window in place of a note that cannot be read, so
    // the task still comes up at its minute.
    static QString unreadableNoteText();

Q_SIGNALS:
    void clockCaptionChanged(const QString& caption);
    void rebuildRunning(bool running);
    // The lists were rebuilt on the given day.
    void listsRebuilt(const QDate& today);
    // The note of a task falling due, for the composer.
    void dueNoteLoaded(const QString& note);
    // A reminder was answered (deleted or rescheduled): the composer's note
    // box empties and the count caption reads "waiting".
    void reminderAnswered();
    // The count caption reads "waiting" once more.
    void countChanged();
    // A rescheduling window came up: the main window hides.
    void mainWindowToHide();
    // A pending task was edited: its entry moved and lost its selection.
    void taskEdited();
    // The data folder cannot be reached: the program ends.
    void dataSourceLost();

private:
    void raiseDueTask(int position, const QString& record);
    // The raised tasks leave the lists and the next occurrences of the
    // repeating ones join them, the task file is written anew, then the
    // sweep sounds when the sound box is on.
    void finishRaising();
    // The reminder window's place: the first slot of the cascade that no
    // open reminder holds.
    void placeInCascade(ReminderWindow* window);
    // The task as its record names it, its date in the DD.MM.YYYY form; a
    // record that is no date keeps today's.
    TaskRecord raisedTask() const;
    void notifyDesktop(ReminderWindow* window);
    void openRescheduleWindow(const TaskRecord& task, const QString& note);
    // A repeating task deleted from its reminder whose next occurrence
    // could not be added when it was raised gets it now.
    void passOnRepeatOfDeleted(const TaskRecord& task, const QString& note);
    void rebuildFailed(const Failure& failure);
    void endForUnreachableData();
    // Windows are top-levels of their own but do not outlive the clock.
    void tieToClock(QWidget* window);

    ProgramContext& context_;
    QPointer<QWidget> screenAnchor_;
    QTimer* Timer1;
    QTimer* Timer2;
    SoundChoice soundChoice_;
    // What the due check hands to raiseReminder for the task being raised.
    QString currentRecord_;
    QString currentTaskNumber_;
    QString currentNote_;
    // The next occurrence of a repeating task being raised, written (note
    // and rule) before the raised task leaves the task file.
    std::optional<QString> nextOccurrence_;
    QHash<QString, QPointer<RescheduleWindow>> editWindows_;
    int heldPosition_ = 0;
    bool positionFileWritten_ = false;
    QPointer<ReminderWindow> latestReminder_;
    // The wall-clock minute of the previous due check: where the next one's
    // span begins. Set when the clock starts, so tasks already past then are
    // left to the start-up warning.
    std::optional<WallMinute> lastCheckedMinute_;
    // Set while a due check raises its tasks.
    bool raisingBatch_ = false;
    // The positions of the tasks raised, which leave the lists together.
    QVector<int> leavingPositions_;
    QStringList leavingRecords_;
    // The next occurrences of the repeating tasks raised, which join the
    // lists as the raised tasks leave them.
    struct ComingOccurrence {
        QString raisedNumber;
        QString record;
    };
    QVector<ComingOccurrence> comingOccurrences_;
    QList<QPointer<ReminderWindow>> cascade_;
    RaisedTasks raised_;
    // Set while a rebuild waits on one of its message boxes.
    bool rebuilding_ = false;
};
