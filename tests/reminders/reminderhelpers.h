#pragma once

// Finding the reminder and rescheduling windows the program opened, and
// reading the lists of the main window.
#include "fixture.h"
#include "ui/mainwindow/mainwindow.h"
#include "ui/reminders/reminderwindow.h"
#include "ui/reminders/reschedulewindow.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QListView>

// What a click on a day of the month calendar does: the day becomes the
// selected date, then the click is reported.
inline void clickDate(QCalendarWidget* calendar, const QDate& date) {
    calendar->setSelectedDate(date);
    Q_EMIT calendar->clicked(date);
}
