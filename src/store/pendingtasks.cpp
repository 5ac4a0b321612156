#include "pendingtasks.h"

#include "store/taskrecord.h"

#include <algorithm>

namespace {

bool lessByKey(const PendingEntry& a, const PendingEntry& b) {
    return QStringView(a.sortKey).compare(QStringView(b.sortKey)) < 0;
}

} // namespace

PendingEntry::PendingEntry(QString displayText, QString recordText)
    : display(std::move(displayText)), record(std::move(recordText)) {
    sortKey.reserve(display.size() + record.size() + 1);
    sortKey.append(display.toCaseFolded()).append(QChar(0)).append(record.toCaseFolded());
    if (const auto date = dateFromText(QStringView(record).left(10)))
        recordDate = *date;
}

void sortPendingEntries(QVector<PendingEntry>& entries) {
    // A task file written by the program is in list order with new records
    // at its end: sort only the unsorted tail and merge it in.
    auto sortedEnd = std::is_sorted_until(entries.begin(), entries.end(), lessByKey);
    if (sortedEnd == entries.end())
        return;
    std::stable_sort(sortedEnd, entries.end(), lessByKey);
    std::inplace_merge(entries.begin(), sortedEnd, entries.end(), lessByKey);
}

QStringList PendingTasks::records() const {
    QStringList list;
    list.reserve(entries_.size());
    for (const auto& e : entries_)
        list.append(e.record);
    return list;
}

int PendingTasks::insertSorted(const QString& display, const QString& record) {
    PendingEntry entry(display, record);
    const auto place = std::upper_bound(entries_.begin(), entries_.end(), entry, lessByKey);
    const int position = int(place - entries_.begin());
    beginInsertRows({}, position, position);
    entries_.insert(position, std::move(entry));
    endInsertRows();
    return position;
}

void PendingTasks::removeAt(int position) {
    if (position < 0 || position >= count())
        return;
    beginRemoveRows({}, position, position);
    entries_.removeAt(position);
    endRemoveRows();
}

void PendingTasks::clear() { replaceAll({}); }

void PendingTasks::replaceAll(QVector<PendingEntry> entries) {
    sortPendingEntries(entries);
    beginResetModel();
    entries_ = std::move(entries);
    endResetModel();
}

int PendingTasks::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

int PendingTasks::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 2; }

QVariant PendingTasks::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= count())
        return {};
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    const auto& e = entries_[index.row()];
    return index.column() == RecordColumn ? e.record : e.display;
}
