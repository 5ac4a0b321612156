/*
 * Hooks formana's two timers. Timer1 refreshes Label3 with the clock's date and time caption; the
 * other three members do nothing.
 */
#include "reminderclock.h"

#include "shell/formana.h"

#include <QLabel>
#include <QTimer>

// The object's parent is main, so it lives exactly as long as the form.
ReminderClock::ReminderClock(formana& main) : QObject(&main), main_(main) {
    connect(main_.Timer1, &QTimer::timeout, this, &ReminderClock::Timer1_Timer);
    connect(main_.Timer2, &QTimer::timeout, this, &ReminderClock::Timer2_Timer);
}

void ReminderClock::Timer1_Timer() {
    main_.Label3->setText(dateAndTimeCaption(main_.services().clock));
}
void ReminderClock::Timer2_Timer() {}
void ReminderClock::notgoster() {}
void ReminderClock::sesver(int) {}
