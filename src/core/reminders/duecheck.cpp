#include "core/reminders/duecheck.h"

namespace {

QString twoDigits(int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

bool isDue(const PendingEntry& entry, const QDate& today, QStringView hourText,
           QStringView minuteText) {
    return entry.recordDate() == today && entry.hasTime(hourText, minuteText);
}

void runDueCheck(const PendingTasks& tasks, const QDateTime& now,
                 const std::function<void(int position, const QString& record)>& raise) {
    const int n = tasks.count();
    if (n == 0)
        return;
    const QDate today = now.date();
    const QString hour = twoDigits(now.time().hour());
    const QString minute = twoDigits(now.time().minute());
    for (int p = 0; p < n; ++p) {
        if (p >= tasks.count())
            continue; // past the end of the shortened list: the empty record is never due
        const PendingEntry& entry = tasks.at(p);
        if (isDue(entry, today, hour, minute)) {
            const QString record = entry.record();
            raise(p, record);
        }
    }
}
