#pragma once

#include <QDate>
#include <QStringList>
#include <QTime>
#include <QTimeZone>
#include <optional>

// How a task comes back after it is raised. The order is the order of the
// "Tekrar" box.
enum class RepeatKind { None, Daily, Weekdays, Weekly, Monthly, Yearly };

// "Yok", "Her gün", "Hafta içi her gün", "Her hafta", "Her ay", "Her yıl".
const QStringList& repeatKindTexts();
QString repeatKindText(RepeatKind kind);
std::optional<RepeatKind> repeatKindFromText(QStringView text);

// A moment as the task file and the clock captions write it: a date and a
// time of day to the minute, with no zone. Due checks compare these, so a
// daily task stays at 09:00 across a change of summer time.
struct WallTime {
    QDate date;
    QTime time;

    static WallTime of(const QDateTime& moment);
    // The moment a task record names; `fallback` for a record whose date or
    // time cannot be read.
    static WallTime ofRecord(const QString& record, const QDateTime& fallback);
    bool operator==(const WallTime&) const = default;
    bool operator<(const WallTime& other) const {
        return date != other.date ? date < other.date : time < other.time;
    }
};

// A repeating task's rule: its kind and the first occurrence it was set on.
// Every occurrence keeps the first one's time of day; a monthly rule keeps
// its day of the month and a yearly one its day and month, so a task of the
// 31st that fell on 28 February comes back on 31 March.
struct RepeatRule {
    RepeatKind kind = RepeatKind::None;
    QDate anchorDate;
    QTime anchorTime;

    bool repeats() const { return kind != RepeatKind::None; }
    bool operator==(const RepeatRule&) const = default;
};

// The first occurrence of the rule later than `after` (to the minute). A day
// or month too short for the rule's day takes its last day. A time of day
// that a change of clocks skips in `zone` on that date comes out as the
// clock reads it then, moved on by the gap (02:30 on a spring-forward night
// of one hour gives 03:30); the next occurrence goes back to 02:30. Nothing
// for a rule that does not repeat or has no valid anchor.
std::optional<WallTime> nextOccurrence(const RepeatRule& rule, const WallTime& after,
                                       const QTimeZone& zone);

// The wall time at `time` on `date` in `zone`, moved past a gap as above.
WallTime wallTimeInZone(const QDate& date, const QTime& time, const QTimeZone& zone);
