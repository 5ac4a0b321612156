#include "ui/common/monthcalendar.h"

#include "ui/common/accessibility.h"

#include <QCalendarWidget>
#include <QVBoxLayout>

MonthCalendar::MonthCalendar(const QLocale& locale, QWidget* parent)
    : QWidget(parent), calendarLocale_(locale) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

QDate MonthCalendar::selectedDate() const {
    return calendar_ ? calendar_->selectedDate() : selected_;
}

void MonthCalendar::setSelectedDate(QDate date) {
    if (calendar_)
        calendar_->setSelectedDate(date);
    else if (date.isValid())
        selected_ = date;
}

QCalendarWidget* MonthCalendar::calendar() {
    if (calendar_)
        return calendar_;
    calendar_ = new QCalendarWidget(this);
    calendar_->setLocale(calendarLocale_);
    calendar_->setFirstDayOfWeek(Qt::Monday);
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar_->setSelectedDate(selected_);
    nameCalendarControls(calendar_, accessibleName());
    // No focus proxy to the calendar: made after the other controls, this
    // widget would stand at the end of the window's tab order and take the
    // focus there; the calendar itself is put in its place by the window.
    connect(calendar_, &QCalendarWidget::clicked, this, &MonthCalendar::clicked);
    layout()->addWidget(calendar_);
    return calendar_;
}

void MonthCalendar::showEvent(QShowEvent* event) {
    calendar();
    QWidget::showEvent(event);
}
