#pragma once

#include <QDateTime>
#include <QString>

// The program reads the clock afresh wherever it needs today's date or the
// time of day; tests hand in a clock they can set.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};

class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

class SettableClock final : public Clock {
public:
    explicit SettableClock(QDateTime start = QDateTime::currentDateTime()) : current_(start) {}
    QDateTime now() const override { return current_; }
    void set(const QDateTime& when) { current_ = when; }
    void advanceSeconds(qint64 seconds) { current_ = current_.addSecs(seconds); }

private:
    QDateTime current_;
};

// Today's date as the task files write it: always DD.MM.YYYY.
QString dateText(const QDate& date);
QString todayText(const Clock& clock);
// The 24-hour clock text hh:mm:ss; the hour is characters 1-2, the minute 4-5.
QString clockText(const Clock& clock);
// today + " ve " + HH + ":" + MM, the text of the clock labels.
QString dateAndTimeCaption(const Clock& clock);
