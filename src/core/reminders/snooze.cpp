#include "core/reminders/snooze.h"

const QStringList& snoozeStepTexts() {
    static const QStringList texts = {QStringLiteral("+5 dk"), QStringLiteral("+10 dk"),
                                      QStringLiteral("+30 dk"), QStringLiteral("+1 saat"),
                                      QStringLiteral("Yarın")};
    return texts;
}

WallTime snoozeTarget(SnoozeStep step, const QDateTime& now) {
    const WallTime current = WallTime::of(now);
    // The wall clock as a zoneless count, so a change of summer time in
    // between neither adds nor takes an hour.
    const QDateTime wall(current.date, current.time, Qt::UTC);
    switch (step) {
    case SnoozeStep::FiveMinutes:
        return WallTime::of(wall.addSecs(5 * 60));
    case SnoozeStep::TenMinutes:
        return WallTime::of(wall.addSecs(10 * 60));
    case SnoozeStep::ThirtyMinutes:
        return WallTime::of(wall.addSecs(30 * 60));
    case SnoozeStep::OneHour:
        return WallTime::of(wall.addSecs(60 * 60));
    case SnoozeStep::Tomorrow:
        return {current.date.addDays(1), current.time};
    }
    return current;
}
