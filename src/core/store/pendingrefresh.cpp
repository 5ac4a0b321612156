// The rebuild's path for a task file that has not changed since the lists
// were last filled from it or written to it: the lines are only compared
// with the records already listed, so nothing is decoded, split or
// allocated per task, and the rebuild stays cheap for a user with years of
// tasks.
#include "core/store/pendingtasks.h"

#include "core/store/filelines.h"

#include <algorithm>
#include <vector>

namespace {

// Whether a task the program wrote itself has passed, as the task loading
// decides it for such a record.
bool isPast(QDate recordDate, int hour, int minute, const QDateTime& now) {
    const QDate today = now.date();
    if (recordDate != today)
        return recordDate < today;
    const int currentHour = now.time().hour();
    return currentHour > hour || (currentHour == hour && now.time().minute() > minute);
}

} // namespace

// A line of the task file in the shape of a record the program writes:
// "DD.MM.YYYYHHMM" with a month of 1 to 12, then one to eight digits.
// Records the program writes are digits and dots only, where the file's
// code page and Latin-1 agree.
bool PendingTasks::LineFields::read(QByteArrayView line) {
    const qsizetype n = line.size();
    if (n < 15 || n > PendingEntry::kLongestCanonical)
        return false;
    const char* p = line.data();
    if (p[2] != '.' || p[5] != '.')
        return false;
    for (qsizetype i = 0; i < n; ++i)
        if (i != 2 && i != 5 && (p[i] < '0' || p[i] > '9'))
            return false;
    auto digits = [p](int at) { return (p[at] - '0') * 10 + (p[at + 1] - '0'); };
    const int month = digits(3);
    if (month < 1 || month > 12)
        return false;
    dateKey = PendingEntry::dateKeyOf(digits(0), month, digits(6) * 100 + digits(8));
    time = digits(10) * 100 + digits(12);
    number = 0;
    for (qsizetype i = 14; i < n; ++i)
        number = number * 10 + quint32(p[i] - '0');
    numberDigits = int(n - 14);
    return true;
}

bool PendingTasks::LineFields::isRecordOf(const PendingEntry& e) const {
    return e.dateKey_ == dateKey && e.hour_ * 100 + e.minute_ == time && e.number_ == number &&
           e.numberDigits_ == numberDigits;
}

bool PendingTasks::refreshFromSameFile(QByteArrayView file, const QDateTime& now) {
    const qsizetype n = entries_.size();
    for (const PendingEntry& e : entries_)
        if (!e.isCanonical())
            return false;

    // The file keeps the list order except for records saved since it was
    // last rewritten, which are at its end: lines are matched in step with
    // the list, and a line out of step is looked up among the entries of its
    // moment. Every entry must be matched by exactly one line.
    std::vector<bool> matched(size_t(n), false);
    qsizetype cursor = 0;
    qsizetype matchedCount = 0;
    LineFields line;
    const bool allMatched = forEachLine(file, [&](QByteArrayView text) {
        if (!line.read(text))
            return false;

        while (cursor < n && matched[size_t(cursor)])
            ++cursor;
        qsizetype at = -1;
        if (cursor < n && line.isRecordOf(entries_[cursor])) {
            at = cursor++;
        } else {
            // Entries of one moment lie together, in the text order of the
            // moments, which their keys keep.
            auto momentOf = [](const PendingEntry& e) {
                return std::pair(e.dateKey_, e.hour_ * 100 + e.minute_);
            };
            const auto moment = std::pair(line.dateKey, line.time);
            auto it = std::lower_bound(
                entries_.cbegin(), entries_.cend(), moment,
                [&momentOf](const PendingEntry& e, const auto& m) { return momentOf(e) < m; });
            for (; it != entries_.cend() && momentOf(*it) == moment; ++it) {
                const qsizetype candidate = it - entries_.cbegin();
                if (!matched[size_t(candidate)] && line.isRecordOf(*it)) {
                    at = candidate;
                    break;
                }
            }
        }
        if (at < 0)
            return false;
        matched[size_t(at)] = true;
        ++matchedCount;
        return true;
    });
    if (!allMatched)
        return false;
    if (matchedCount != n)
        return false;

    // Tasks of one moment pass together, so new past marks keep the order.
    beginResetModel();
    for (PendingEntry& e : entries_)
        e.past_ = isPast(e.recordDate(), e.hour_, e.minute_, now);
    endResetModel();
    return true;
}
