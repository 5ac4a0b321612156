/*
 * Turns wall-clock moments into minute counts, picks the tasks of the checked span and raises them
 * in list order. Tasks of the current minute are matched by their hour and minute texts, tasks of
 * earlier minutes by their minute count. runDueCheck feeds dueSpanOf into dueTaskPositions and
 * shifts each position for the raises before it.
 */
#include "core/reminders/duecheck.h"

#include <algorithm>

namespace {

constexpr WallMinute kMinutesPerDay = 24 * 60;

QString twoDigits(int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

// Julian day times 1440 plus the minute of the day: 09:30 adds 570 to its day's first minute.
WallMinute wallMinuteOf(const QDate& date, int minuteOfDay) {
    return WallMinute(date.toJulianDay()) * kMinutesPerDay + minuteOfDay;
}

WallMinute wallMinuteOf(const QDateTime& moment) {
    const QTime time = moment.time();
    return wallMinuteOf(moment.date(), time.hour() * 60 + time.minute());
}

// No previous check, or a clock set back below it, leaves only the current minute.
DueSpan dueSpanOf(std::optional<WallMinute> previousCheck, WallMinute current) {
    if (!previousCheck || *previousCheck > current)
        return {current, current};
    return {*previousCheck, current};
}

bool isDue(const PendingEntry& entry, const QDate& today, QStringView hourText,
           QStringView minuteText) {
    return entry.recordDate() == today && entry.hasTime(hourText, minuteText);
}

QVector<int> dueTaskPositions(const PendingTasks& tasks, const QDateTime& now,
                              const DueSpan& span) {
    QVector<int> due;
    const int n = tasks.count();
    if (n == 0)
        return due;
    const QDate today = now.date();
    const qint64 todayNumber = today.toJulianDay();
    const QString hour = twoDigits(now.time().hour());
    const QString minute = twoDigits(now.time().minute());
    // Most tasks lie on other days: their day number alone rules them out.
    const qint64 firstDay = std::min(span.first / kMinutesPerDay, todayNumber);
    const qint64 lastDay = std::max(span.last / kMinutesPerDay, todayNumber);
    const WallMinute current = wallMinuteOf(now);
    for (int p = 0; p < n; ++p) {
        const PendingEntry& entry = tasks.at(p);
        const QDate date = entry.recordDate();
        // A record with no readable date is never due.
        if (!date.isValid())
            continue;
        const qint64 day = date.toJulianDay();
        if (day < firstDay || day > lastDay)
            continue;
        if (isDue(entry, today, hour, minute)) {
            due.append(p);
            continue;
        }
        const int minuteOfDay = entry.minuteOfDay();
        if (minuteOfDay < 0)
            continue;
        const WallMinute at = wallMinuteOf(date, minuteOfDay);
        // The current minute is decided by the texts above.
        if (at != current && span.contains(at))
            due.append(p);
    }
    return due;
}

void runDueCheck(const PendingTasks& tasks, const QDateTime& now,
                 std::optional<WallMinute> previousCheck,
                 const std::function<void(int position, const QString& record)>& raise) {
    const QVector<int> due =
        dueTaskPositions(tasks, now, dueSpanOf(previousCheck, wallMinuteOf(now)));
    // Records are taken before the first raise changes the lists.
    QStringList records;
    records.reserve(due.size());
    for (int p : due)
        records.append(tasks.record(p));
    // Each earlier raise has removed one task ahead, so the k-th due task stands k places higher:
    // positions 2, 5, 9 are raised at 2, 4, 7.
    for (qsizetype k = 0; k < due.size(); ++k)
        raise(due[k] - int(k), records[k]);
}
