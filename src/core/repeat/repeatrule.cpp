/*
 * Names the repeat kinds by their index in one text list, converts records and clock moments to
 * WallTime, and computes the next occurrence of a rule. nextOccurrence steps from date to date
 * with firstDateFrom and passes each date to wallTimeInZone, which moves a time that the zone
 * skips past the gap.
 */
#include "core/repeat/repeatrule.h"

#include "core/store/taskrecord.h"

#include <QDateTime>

const QStringList& repeatKindTexts() {
    static const QStringList texts = {
        QStringLiteral("Yok"),       QStringLiteral("Her gün"), QStringLiteral("Hafta içi her gün"),
        QStringLiteral("Her hafta"), QStringLiteral("Her ay"),  QStringLiteral("Her yıl")};
    return texts;
}

QString repeatKindText(RepeatKind kind) {
    // An index outside the list gives an empty text.
    return repeatKindTexts().value(int(kind));
}

std::optional<RepeatKind> repeatKindFromText(QStringView text) {
    const QStringList& texts = repeatKindTexts();
    for (int i = 0; i < texts.size(); ++i)
        if (text == texts[i])
            return RepeatKind(i);
    return std::nullopt;
}

WallTime WallTime::ofRecord(const QString& record, const QDateTime& fallback) {
    const TaskRecord task = TaskRecord::fromLine(record);
    const std::optional<QDate> date = dateFromText(task.dateText);
    // An unreadable hour or minute reads as 0, so only a bad date or an out-of-range number such
    // as hour 25 falls back.
    const QTime time(task.hourText.toInt(), task.minuteText.toInt());
    if (!date || !time.isValid())
        return WallTime::of(fallback);
    return {*date, time};
}

WallTime WallTime::of(const QDateTime& moment) {
    const QTime t = moment.time();
    return {moment.date(), QTime(t.hour(), t.minute())};
}

WallTime wallTimeInZone(const QDate& date, const QTime& time, const QTimeZone& zone) {
    if (!zone.isValid())
        return {date, time};
    // The wall time read as if it were UTC, then each offset in force half a
    // day around it tried: one of them gives back the same wall time unless
    // the clocks skip it.
    const QDateTime wall(date, time, Qt::UTC);
    for (const int probeHours : {-12, 12}) {
        const int offset = zone.offsetFromUtc(wall.addSecs(probeHours * 3600));
        const QDateTime local = wall.addSecs(-offset).toTimeZone(zone);
        if (local.date() == date && local.time() == time)
            return {date, time};
    }
    // Example: a zone going from +1 h to +2 h at 01:00 UTC, wall time 02:30. Neither probe gives
    // 02:30 back; the earlier offset, +1 h, reads it as 01:30 UTC, which is 03:30 local.
    const int before = zone.offsetFromUtc(wall.addSecs(-12 * 3600));
    const QDateTime local = wall.addSecs(-before).toTimeZone(zone);
    return WallTime::of(local);
}

namespace {

QDate clampedDate(int year, int month, int day) {
    const QDate first(year, month, 1);
    // Day 31 in February 2026 gives 28 February.
    return QDate(year, month, std::min(day, first.daysInMonth()));
}

// The occurrence dates of a rule from `from` on, one at a time.
QDate firstDateFrom(const RepeatRule& rule, const QDate& from) {
    const QDate& anchor = rule.anchorDate;
    switch (rule.kind) {
    case RepeatKind::Daily:
        return from;
    case RepeatKind::Weekdays: {
        QDate d = from;
        while (d.dayOfWeek() > 5)
            d = d.addDays(1);
        return d;
    }
    case RepeatKind::Weekly: {
        const qint64 days = anchor.daysTo(from);
        // Rounds the days since the anchor up to whole weeks: anchor Monday 5 January 2026, from
        // Wednesday 7 gives (2 + 6) / 7 * 7 = 7, so Monday 12.
        return anchor.addDays((days + 6) / 7 * 7);
    }
    case RepeatKind::Monthly: {
        QDate d = clampedDate(from.year(), from.month(), anchor.day());
        // An anchor of the 31st gives 28 February 2026 from 15 February; a clamped day already
        // past moves to the next month.
        if (d < from) {
            const QDate next = QDate(from.year(), from.month(), 1).addMonths(1);
            d = clampedDate(next.year(), next.month(), anchor.day());
        }
        return d;
    }
    case RepeatKind::Yearly: {
        QDate d = clampedDate(from.year(), anchor.month(), anchor.day());
        // An anchor of 29 February falls on 28 February in other years.
        if (d < from)
            d = clampedDate(from.year() + 1, anchor.month(), anchor.day());
        return d;
    }
    case RepeatKind::None:
        break;
    }
    // None gives an invalid date, which ends nextOccurrence with nothing.
    return {};
}

} // namespace

std::optional<WallTime> nextOccurrence(const RepeatRule& rule, const WallTime& after,
                                       const QTimeZone& zone) {
    if (!rule.repeats() || !rule.anchorDate.isValid() || !rule.anchorTime.isValid() ||
        !after.date.isValid())
        return std::nullopt;
    const QTime time(rule.anchorTime.hour(), rule.anchorTime.minute());
    // A gap can move an occurrence past midnight, so the day before `after`
    // is tried too; a few dates always reach past it.
    QDate from = std::max(rule.anchorDate, after.date.addDays(-1));
    for (int tries = 0; tries < 8; ++tries) {
        const QDate date = firstDateFrom(rule, from);
        if (!date.isValid())
            return std::nullopt;
        const WallTime candidate = wallTimeInZone(date, time, zone);
        // Strictly later: an occurrence at exactly `after` is passed over.
        if (after < candidate)
            return candidate;
        from = date.addDays(1);
    }
    return std::nullopt;
}
