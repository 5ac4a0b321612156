#pragma once

#include <QObject>

class formana;

// The two ticks that watch the clock: the due check with the clock label
// every 15 seconds, the list rebuild every 30 seconds.
class ReminderClock : public QObject {
    Q_OBJECT
public:
    explicit ReminderClock(formana& main);

    void Timer1_Timer();
    void Timer2_Timer();
    void notgoster();
    void sesver(int limit);

private:
    formana& main_;
};
