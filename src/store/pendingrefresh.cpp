// The rebuild's path for a task file that has not changed since the lists
// were last filled from it or written to it: the lines are only compared
// with the records already listed, so nothing is decoded, split or
// allocated per task, and the rebuild stays cheap for a user with years of
// tasks.
#include "pendingtasks.h"

#include <cstring>
#include <vector>

namespace {

int twoDigits(const QChar* p) {
    return (p[0].unicode() - u'0') * 10 + (p[1].unicode() - u'0');
}

// Whether a task the program wrote itself has passed, as the task loading
// decides it for such a record.
bool isPastRecord(const QString& record, QDate recordDate, const QDateTime& now) {
    const QDate today = now.date();
    if (recordDate != today)
        return recordDate < today;
    const int hour = twoDigits(record.constData() + 10);
    const int minute = twoDigits(record.constData() + 12);
    const int currentHour = now.time().hour();
    return currentHour > hour || (currentHour == hour && now.time().minute() > minute);
}

} // namespace

bool PendingTasks::refreshFromSameFile(QByteArrayView file, const QDateTime& now) {
    const qsizetype n = entries_.size();
    for (const PendingEntry& e : entries_)
        if (!e.derived_)
            return false;

    // The file keeps the list order except for records saved since it was
    // last rewritten, which are at its end: lines are matched in step with
    // the list, and a line out of step is looked up among the entries of its
    // moment. Every entry must be matched by exactly one line.
    std::vector<bool> matched(size_t(n), false);
    qsizetype cursor = 0;
    qsizetype matchedCount = 0;
    const char* bytes = file.data();
    const qsizetype size = file.size();
    qsizetype start = 0;
    while (start < size) {
        const void* newline = std::memchr(bytes + start, '\n', size_t(size - start));
        qsizetype end = newline ? static_cast<const char*>(newline) - bytes : size;
        const qsizetype next = newline ? end + 1 : size;
        if (end > start && bytes[end - 1] == '\r')
            --end;
        // Records the program writes are digits and dots only, where the
        // file's code page and Latin-1 agree.
        const QLatin1StringView line(bytes + start, end - start);
        start = next;

        while (cursor < n && matched[size_t(cursor)])
            ++cursor;
        qsizetype at = -1;
        if (cursor < n && entries_[cursor].record == line) {
            at = cursor++;
        } else {
            if (line.size() < 14)
                return false;
            const QLatin1StringView moment = line.left(14);
            auto first = std::lower_bound(entries_.cbegin(), entries_.cend(), moment,
                                          [](const PendingEntry& e, QLatin1StringView m) {
                                              return QStringView(e.record).left(14).compare(m) < 0;
                                          });
            for (auto it = first;
                 it != entries_.cend() && QStringView(it->record).left(14).compare(moment) == 0;
                 ++it) {
                const qsizetype candidate = it - entries_.cbegin();
                if (!matched[size_t(candidate)] && it->record == line) {
                    at = candidate;
                    break;
                }
            }
        }
        if (at < 0)
            return false;
        matched[size_t(at)] = true;
        ++matchedCount;
    }
    if (matchedCount != n)
        return false;

    // Tasks of one moment pass together, so new past marks keep the order.
    beginResetModel();
    for (PendingEntry& e : entries_)
        e.past_ = isPastRecord(e.record, e.recordDate, now);
    endResetModel();
    return true;
}
