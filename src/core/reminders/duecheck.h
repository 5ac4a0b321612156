#pragma once

#include "core/store/pendingtasks.h"

#include <QDateTime>
#include <QVector>
#include <functional>
#include <optional>

// A minute of the local wall clock as a task record names its moment:
// minutes counted from the start of Julian day 0. It counts the clock as it
// reads, so a local minute that a daylight-saving change skips still has a
// number between its neighbours.
using WallMinute = qint64;

WallMinute wallMinuteOf(const QDate& date, int minuteOfDay);
WallMinute wallMinuteOf(const QDateTime& moment);

// The minutes of task records that one due check raises. The current
// minute always. When the wall clock has moved on by more than a tick since
// the previous check (the machine slept, the program was held up, the clock
// or the time zone was set forward, a daylight-saving change skipped an
// hour), every minute from the previous check's minute up to the current
// one: a task whose minute passed without a check is raised late rather
// than never. The previous check's own minute is included, for a task saved
// within that minute after its check. A clock set back covers the current
// minute only, so nothing already raised comes up again, and tasks that
// were past before the first check, or saved for a minute already gone, are
// never covered.
struct DueSpan {
    WallMinute first = 0;
    WallMinute last = 0;
    bool contains(WallMinute minute) const { return minute >= first && minute <= last; }
};

DueSpan dueSpanOf(std::optional<WallMinute> previousCheck, WallMinute current);

// The positions of the due tasks, in list order. A task of the current
// minute is due when its record's date is today and its hour and minute
// texts are the current ones; a task of an earlier minute of the span when
// its record names that minute as a time of day.
QVector<int> dueTaskPositions(const PendingTasks& tasks, const QDateTime& now, const DueSpan& span);

// The due check of each tick: raise(p, record) is called for every due
// task, in list order, with the position it stands at when raised. Each
// raise is expected to remove its task from the lists, so the tasks behind
// it move up one place; all tasks due at the tick are raised at that tick.
void runDueCheck(const PendingTasks& tasks, const QDateTime& now,
                 std::optional<WallMinute> previousCheck,
                 const std::function<void(int position, const QString& record)>& raise);

// True when the record is due in the current minute, compared as texts.
bool isDue(const PendingEntry& entry, const QDate& today, QStringView hourText,
           QStringView minuteText);
