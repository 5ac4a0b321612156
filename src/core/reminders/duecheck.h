#pragma once

#include "core/store/pendingtasks.h"

#include <QDateTime>
#include <functional>

// The due check of each 15-second tick. It walks the positions 0 .. n-1 of
// the lists, n taken once before the walk. A task is due when the date of
// its record is today and its hour and minute texts are the current ones.
// raise(p, record) is called for a due task at position p and is expected to
// remove that task from the lists, so the later tasks move up one place while
// the walk still goes on with p + 1: a neighbour due in the same minute is
// raised by the next tick of that minute.
void runDueCheck(const PendingTasks& tasks, const QDateTime& now,
                 const std::function<void(int position, const QString& record)>& raise);

// True when the record is due at the given moment.
bool isDue(const PendingEntry& entry, const QDate& today, QStringView hourText,
           QStringView minuteText);
