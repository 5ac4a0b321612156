/*
 * Keeps the pending tasks as a sorted list model with two columns: the display text and the raw
 * record. Entries read from program-written lines are derived: they store only the record, date
 * and past mark, and build their display text on demand with canonicalDisplay.
 * comparePendingEntries is the single ordering used by insertSorted, sortPendingEntries and
 * replaceAll, so the list stays sorted by moment, then past mark, then caseless text. replaceAll
 * and clear reset the model, while insertSorted and removeAt report single rows.
 */
#include "pendingtasks.h"

#include "store/taskrecord.h"

#include <algorithm>

namespace {

bool lessByKey(const PendingEntry& a, const PendingEntry& b) {
    return comparePendingEntries(a, b) < 0;
}

// ASCII capitals are lowered directly, so 'I' folds to 'i'. Other characters go through Unicode
// case folding.
char32_t folded(char16_t c) {
    if (c < 0x80)
        return c >= u'A' && c <= u'Z' ? char32_t(c + 32) : char32_t(c);
    return QChar::toCaseFolded(char32_t(c));
}

} // namespace

// Compares UTF-16 code units in turn and folds only when they differ, so "A" and "a" count as
// equal. On a common prefix the shorter string comes first, so "ab" sorts before "abc".
int compareCaseless(QStringView a, QStringView b) {
    const qsizetype n = std::min(a.size(), b.size());
    const char16_t* pa = a.utf16();
    const char16_t* pb = b.utf16();
    for (qsizetype i = 0; i < n; ++i) {
        if (pa[i] == pb[i])
            continue;
        const char32_t fa = folded(pa[i]);
        const char32_t fb = folded(pb[i]);
        if (fa != fb)
            return fa < fb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Derived entries are ordered without building their display text. Mixed or non-derived pairs
// compare their display texts.
int comparePendingEntries(const PendingEntry& a, const PendingEntry& b) {
    if (a.derived_ && b.derived_) {
        // Both display entries are the record's first fourteen characters in
        // the same frame, digits and dots only; the past suffix sorts after
        // the bare entry.
        const int byMoment = QStringView(a.record).left(14).compare(QStringView(b.record).left(14));
        if (byMoment != 0)
            return byMoment;
        if (a.past_ != b.past_)
            return a.past_ ? 1 : -1;
        // When the moment and the past mark are the same, the whole record, including the task
        // number, breaks the tie.
        return compareCaseless(a.record, b.record);
    }
    // Ordered by caseless display text first, with the caseless record as the tie-breaker.
    const int byDisplay = compareCaseless(a.display(), b.display());
    return byDisplay != 0 ? byDisplay : compareCaseless(a.record, b.record);
}

// Reads the first 14 characters of the record, DD.MM.YYYY followed by HHMM. For example,
// "DD.MM.YYYY1430" gives "DD.MM.YYYY - 14:30", which is 18 characters, with pastSuffix appended
// when the entry is past.
QString canonicalDisplay(QStringView record, bool past) {
    const QString& suffix = pastSuffix();
    // The string is left uninitialised because each of its characters is written below.
    QString display(18 + (past ? suffix.size() : 0), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(display.data());
    const char16_t* in = record.utf16();
    std::copy(in, in + 10, out);
    out[10] = u' ';
    out[11] = u'-';
    out[12] = u' ';
    out[13] = in[10];
    out[14] = in[11];
    out[15] = u':';
    out[16] = in[12];
    out[17] = in[13];
    if (past)
        std::copy(suffix.utf16(), suffix.utf16() + suffix.size(), out + 18);
    return display;
}

PendingEntry::PendingEntry(QString displayText, QString recordText)
    : record(std::move(recordText)), display_(std::move(displayText)) {
    // recordDate keeps its default value when the first ten characters do not read as a date.
    if (const auto date = dateFromText(QStringView(record).left(10)))
        recordDate = *date;
}

// No display string is stored. display() rebuilds it from the record and the past mark on each
// call.
PendingEntry PendingEntry::fromCanonicalRecord(QString record, QDate recordDate, bool past) {
    PendingEntry entry;
    entry.record = std::move(record);
    entry.recordDate = recordDate;
    entry.derived_ = true;
    entry.past_ = past;
    return entry;
}

QString PendingEntry::display() const {
    return derived_ ? canonicalDisplay(record, past_) : display_;
}

void sortPendingEntries(QVector<PendingEntry>& entries) {
    // A task file written by the program is in list order with new records
    // at its end: sort only the unsorted tail and merge it in.
    auto sortedEnd = std::is_sorted_until(entries.begin(), entries.end(), lessByKey);
    // If the whole vector is already in order, as with a file that has no new records, there is
    // nothing to do.
    if (sortedEnd == entries.end())
        return;
    // stable_sort keeps equal new records in file order. inplace_merge is stable too, so an old
    // entry stays ahead of an equal new one.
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
    // upper_bound places the new entry after any entries equal to it, so equal entries keep the
    // order in which they were inserted.
    const auto place = std::upper_bound(entries_.begin(), entries_.end(), entry, lessByKey);
    const int position = int(place - entries_.begin());
    beginInsertRows({}, position, position);
    entries_.insert(position, std::move(entry));
    endInsertRows();
    return position;
}

void PendingTasks::removeAt(int position) {
    // An out-of-range position is ignored.
    if (position < 0 || position >= count())
        return;
    beginRemoveRows({}, position, position);
    entries_.removeAt(position);
    endRemoveRows();
}

void PendingTasks::clear() {
    replaceAll({});
}

void PendingTasks::replaceAll(QVector<PendingEntry> entries) {
    sortPendingEntries(entries);
    beginResetModel();
    entries_ = std::move(entries);
    endResetModel();
}

int PendingTasks::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

int PendingTasks::columnCount(const QModelIndex& parent) const {
    // Flat model: only the invisible root has rows and columns.
    return parent.isValid() ? 0 : 2;
}

QVariant PendingTasks::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= count())
        return {};
    // Display and accessible-text roles carry the same text, so a screen reader hears what is
    // shown.
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    const auto& e = entries_[index.row()];
    // RecordColumn gives the raw record. Any other column gives the display text.
    return index.column() == RecordColumn ? e.record : e.display();
}
