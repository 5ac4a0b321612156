#pragma once

#include "shell/failure.h"
#include "store/pendingtasks.h"

#include <QDateTime>
#include <QStringList>
#include <functional>

struct LoadedTasks {
    QVector<PendingEntry> entries; // in file order; PendingTasks::replaceAll sorts them
    bool anyPast = false;
};

// Turns task file lines into list entries, marking the tasks whose moment
// has passed. A line whose date field is no date the calendar takes is
// reported to onBadDate, which may throw to stop the loading; when it
// returns, the line is listed unmarked.
LoadedTasks loadTaskLines(const QStringList& lines, const QDateTime& now,
                          const std::function<void(const Failure&)>& onBadDate);
