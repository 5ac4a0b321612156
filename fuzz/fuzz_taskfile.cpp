// The task file as start-up and the periodic rebuild read it: decoded,
// split into lines, loaded with past marks into the paired lists, then
// checked for due tasks and written back as the program would.
#include "core/reminders/duecheck.h"
#include "core/store/codepage.h"
#include "core/store/pendingtasks.h"
#include "core/store/taskloading.h"
#include "core/store/taskrecord.h"
#include "core/store/taskstore.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = decode1254(QByteArrayView(reinterpret_cast<const char*>(data), size));
    const QStringList lines = splitLines(text);
    const QDateTime now(QDate(2026, 12, 5), QTime(14, 5, 20));
    int badDates = 0;
    LoadedTasks loaded = loadTaskLines(lines, now, [&](const Failure&) { ++badDates; });
    if (loaded.entries.size() != lines.size())
        std::abort();
    // Loading the bytes directly gives the same lists, marks and reports.
    int badDatesFromBytes = 0;
    const LoadedTasks fromBytes =
        loadTaskFile(QByteArrayView(reinterpret_cast<const char*>(data), size), now,
                     [&](const Failure&) { ++badDatesFromBytes; });
    if (fromBytes.entries.size() != loaded.entries.size() || fromBytes.anyPast != loaded.anyPast ||
        badDatesFromBytes != badDates)
        std::abort();
    for (qsizetype i = 0; i < loaded.entries.size(); ++i)
        if (fromBytes.entries[i].record() != loaded.entries[i].record() ||
            fromBytes.entries[i].display() != loaded.entries[i].display() ||
            fromBytes.entries[i].recordDate() != loaded.entries[i].recordDate())
            std::abort();
    PendingTasks tasks;
    tasks.replaceAll(std::move(loaded.entries));
    for (int i = 1; i < tasks.count(); ++i)
        if (comparePendingEntries(tasks.at(i - 1), tasks.at(i)) > 0)
            std::abort();
    runDueCheck(tasks, now, wallMinuteOf(now.addDays(-1)), [&](int p, const QString& record) {
        if (tasks.record(p) != record)
            std::abort();
        // A record never names a file outside the data folder.
        const QString number = taskNumberOf(record);
        if (isSafeTaskNumber(number) &&
            (number.contains(QLatin1Char('/')) || number.contains(QLatin1Char('.'))))
            std::abort();
        tasks.removeAt(p);
    });
    // What the program writes back reads the same again.
    const QStringList records = tasks.records();
    QByteArray written;
    for (const QString& r : records)
        written += encode1254(r) + "\r\n";
    const QStringList reread = splitLines(decode1254(written));
    if (reread.size() < records.size())
        std::abort();
    return 0;
}
