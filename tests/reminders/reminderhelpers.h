#pragma once

// Finding the reminder and rescheduling windows the program opened, and
// reading the lists of the main window.
#include "fixture.h"
#include "reminders/form2.h"
#include "reminders/notformu.h"
#include "shell/formana.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QListView>

// The reminder windows on screen (notice windows left out), oldest first.
inline QList<notformu*> openReminders() {
    QList<notformu*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* n = qobject_cast<notformu*>(w); n && n->isVisible() && !n->noticeMode())
            found << n;
    std::sort(found.begin(), found.end(),
              [](notformu* a, notformu* b) { return a->Label1->text() < b->Label1->text(); });
    return found;
}

inline QList<Form2*> openForm2s() {
    QList<Form2*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<Form2*>(w); f && f->isVisible())
            found << f;
    return found;
}

// What a click on a day of the month calendar does: the day becomes the
// selected date, then the click is reported.
inline void clickDate(QCalendarWidget* calendar, const QDate& date) {
    calendar->setSelectedDate(date);
    Q_EMIT calendar->clicked(date);
}
