#pragma once

#include <QDate>
#include <QLocale>
#include <QWidget>

class QCalendarWidget;

// The main window's month calendar. The main window waits hidden in the
// tray nearly all its life, and the calendar is by far the costliest of its
// controls in memory, so the calendar itself is made only when it is asked
// for: by its window just before the window first comes up, or else when
// this widget is first shown. Until then this widget keeps the selected
// date, and hands it over then.
class MonthCalendar final : public QWidget {
    Q_OBJECT
public:
    explicit MonthCalendar(const QLocale& locale, QWidget* parent = nullptr);

    QDate selectedDate() const;
    // An invalid date is ignored, as the calendar ignores it.
    void setSelectedDate(QDate date);

    // The calendar, made now if it is not yet.
    QCalendarWidget* calendar();
    bool isMade() const { return calendar_ != nullptr; }

Q_SIGNALS:
    // A day was clicked in the calendar.
    void clicked(QDate date);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLocale calendarLocale_;
    QDate selected_ = QDate::currentDate();
    QCalendarWidget* calendar_ = nullptr;
};
