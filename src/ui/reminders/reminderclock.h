#pragma once

#include "core/common/failure.h"

#include <QObject>
#include <QPointer>
#include <QString>

class MainWindow;
class ReminderWindow;

// The two ticks that watch the clock: the due check with the clock label
// every 15 seconds, the list rebuild every 30 seconds.
class ReminderClock : public QObject {
    Q_OBJECT
public:
    explicit ReminderClock(MainWindow& main);

    void Timer1_Timer();
    void Timer2_Timer();
    // Raises the reminder of the task whose position the due check handed
    // over through the position file.
    void notgoster();
    // The beep sweep up to the limit in hertz.
    void sesver(int limit);

    // The reminder window opened last, while it is open.
    ReminderWindow* latestReminder() const { return latestReminder_; }

    // Shown in a reminder window in place of a note that cannot be read, so
    // the task still comes up at its minute.
    static QString unreadableNoteText();

private:
    void raiseDueTask(int position, const QString& record);
    void rebuildFailed(const Failure& failure);
    void endForUnreachableData();

    MainWindow& main_;
    // What the due check hands to notgoster for the task being raised.
    QString currentTaskNumber_;
    QString currentNote_;
    int heldPosition_ = 0;
    bool positionFileWritten_ = false;
    QPointer<ReminderWindow> latestReminder_;
    // Set while a rebuild waits on one of its message boxes.
    bool rebuilding_ = false;
};
