/*
 * Formats the clock's reading into the date and time texts that task files and clock labels use,
 * reading the clock afresh on each call.
 */
#include "core/common/clock.h"

QString dateText(const QDate& date) {
    return QStringLiteral("%1.%2.%3")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

QString todayText(const Clock& clock) {
    return dateText(clock.now().date());
}

QString clockText(const Clock& clock) {
    return clock.now().time().toString(QStringLiteral("HH:mm:ss"));
}

QString dateAndTimeCaption(const Clock& clock) {
    const QString time = clockText(clock);
    // left(2) and mid(3, 2) take HH and MM out of "HH:mm:ss", so 09:05:41 gives "09:05".
    return todayText(clock) + QStringLiteral(" ve ") + time.left(2) + QLatin1Char(':') +
           time.mid(3, 2);
}
