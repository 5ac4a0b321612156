#pragma once

#include "core/common/failure.h"
#include "core/store/pendingtasks.h"

#include <QByteArrayView>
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
// The same for the task file's bytes as they are on disk: exactly what
// loading their decoded lines gives, without decoding or splitting the lines
// the program wrote itself.
LoadedTasks loadTaskFile(QByteArrayView file, const QDateTime& now,
                         const std::function<void(const Failure&)>& onBadDate);

// Brings the lists in line with the task file's content right after the
// program changed it, so changes made to the file by hand show at once.
// Lines that are no date are listed unmarked without a message; the next
// rebuild reports them.
void followTaskFile(PendingTasks& tasks, QByteArrayView file, const QDateTime& now);
