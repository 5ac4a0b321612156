/*
 * Keeps the pending-task list as a two-column Qt table model whose rows stay sorted in due order,
 * and implements that order. PendingEntry either holds its display and record texts as given, or,
 * for records the program wrote itself, only their numbers, and rebuilds both texts on each
 * request. comparePendingEntries has a fast numeric path when both entries are canonical and a
 * text path otherwise; the two give the same order for two canonical entries. Every insertion,
 * removal and replacement goes through the model's begin/end notifications so attached views stay
 * in step with entries_.
 */
#include "core/store/pendingtasks.h"

#include "core/store/taskrecord.h"

#include <algorithm>

namespace {

bool lessByKey(const PendingEntry& a, const PendingEntry& b) {
    return comparePendingEntries(a, b) < 0;
}

// ASCII letters are lowered by adding 32 without a table lookup; any other code unit goes through
// Qt's full case folding.
char32_t folded(char16_t c) {
    if (c < 0x80)
        return c >= u'A' && c <= u'Z' ? char32_t(c + 32) : char32_t(c);
    return QChar::toCaseFolded(char32_t(c));
}

} // namespace

// Only code units that differ are folded, so equal runs cost one comparison each. When one text is
// a prefix of the other, the shorter sorts first, so "ab" < "abc".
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

namespace {

int compareNumbers(int a, int b) {
    return a == b ? 0 : (a < b ? -1 : 1);
}

// The task numbers of two canonical records compared as texts.
int compareNumberTexts(quint32 a, int aDigits, quint32 b, int bDigits) {
    // Each number is written right-aligned into its buffer with exactly its stored digit count,
    // leading zeros included, so the result matches comparing the record tails as text. For
    // example, 12 against 9 compares '1' with '9' and gives -1, although 12 > 9; "07" against "7"
    // ties on no common digit, and then the shorter one, "7", comes first.
    char ta[8], tb[8];
    for (int i = aDigits - 1; i >= 0; --i, a /= 10)
        ta[i] = char('0' + a % 10);
    for (int i = bDigits - 1; i >= 0; --i, b /= 10)
        tb[i] = char('0' + b % 10);
    const int n = std::min(aDigits, bDigits);
    for (int i = 0; i < n; ++i)
        if (ta[i] != tb[i])
            return ta[i] < tb[i] ? -1 : 1;
    return compareNumbers(aDigits, bDigits);
}

void writeTwoDigits(char* out, int value) {
    out[0] = char('0' + value / 10);
    out[1] = char('0' + value % 10);
}

} // namespace

int comparePendingEntries(const PendingEntry& a, const PendingEntry& b) {
    // The fast path applies only when both entries are canonical; a mix of one canonical and one
    // spelled entry takes the text path below.
    if (a.canonical_ && b.canonical_) {
        // Both display entries are the records' first fourteen characters in
        // the same frame, digits and dots only; the past suffix sorts after
        // the bare entry.
        if (a.dateKey_ != b.dateKey_)
            return a.dateKey_ < b.dateKey_ ? -1 : 1;
        // hour * 100 + minute orders as the four time digits of the record do as text, for example
        // 09:30 gives 930 and 10:05 gives 1005.
        if (int c = compareNumbers(a.hour_ * 100 + a.minute_, b.hour_ * 100 + b.minute_))
            return c;
        if (a.past_ != b.past_)
            return a.past_ ? 1 : -1;
        return compareNumberTexts(a.number_, a.numberDigits_, b.number_, b.numberDigits_);
    }
    // Tasks come in the order they fall due; a line that is no date has no
    // moment and comes after all that have one.
    if (a.hasDate_ != b.hasDate_)
        return a.hasDate_ ? -1 : 1;
    if (a.hasDate_) {
        // Both entries are dated here, so the Julian day orders them by calendar day, and the time
        // characters 11-14 of the record then break ties.
        if (a.julianDay_ != b.julianDay_)
            return a.julianDay_ < b.julianDay_ ? -1 : 1;
        const QString ra = a.record();
        const QString rb = b.record();
        if (int c = compareCaseless(QStringView(ra).mid(10, 4), QStringView(rb).mid(10, 4)))
            return c;
    }
    // The record is the last key; entries equal in it too keep their relative order only through
    // the stable algorithms that use this comparison.
    const int byDisplay = compareCaseless(a.display(), b.display());
    return byDisplay != 0 ? byDisplay : compareCaseless(a.record(), b.record());
}

// The record must have at least 14 characters. For example, "05.03.20240930" followed by any
// number gives "05.03.2024 - 09:30", and the past suffix is added after character 18 when past is
// set.
QString canonicalDisplay(QStringView record, bool past) {
    const QString& suffix = pastSuffix();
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

// The date is set only when the first ten characters, with "/" and "-" turned into dots, parse as
// a date; otherwise hasDate_ stays false and the entry sorts after every dated one.
PendingEntry::PendingEntry(QString displayText, QString recordText) : spelled_(new Spelled) {
    spelled_->display = std::move(displayText);
    spelled_->record = std::move(recordText);
    // The date as the visible list shows it: a record written by hand may
    // use "/" or "-" between its numbers.
    if (const auto date = dateFromText(normaliseDateText(QStringView(spelled_->record).left(10))))
        setRecordDate(*date);
}

void PendingEntry::setRecordDate(QDate date) {
    hasDate_ = date.isValid();
    julianDay_ = hasDate_ ? qint32(date.toJulianDay()) : 0;
    dateKey_ = hasDate_ ? dateKeyOf(date.day(), date.month(), date.year()) : 0;
}

// For example, 5 March 2024 gives (2024 * 100 + 3) * 100 + 5 = 20240305.
quint32 PendingEntry::dateKeyOf(int day, int month, int year) {
    return quint32((year * 100 + month) * 100 + day);
}

template <typename Char>
PendingEntry PendingEntry::fromCanonicalText(const Char* p, qsizetype n, QDate recordDate,
                                             bool past) {
    // The text must already have passed the loader's check: dots at 2 and 5, digits elsewhere and
    // 15 to 22 characters, so 1 to 8 number digits, which fit in quint32. No characters are
    // checked here, and spelled_ stays null.
    PendingEntry entry;
    entry.hasDate_ = true;
    entry.julianDay_ = qint32(recordDate.toJulianDay());
    auto digit = [p](int at) { return int(p[at]) - '0'; };
    auto digits = [&digit](int at) { return digit(at) * 10 + digit(at + 1); };
    entry.dateKey_ = dateKeyOf(digits(0), digits(3), digits(6) * 100 + digits(8));
    entry.hour_ = quint8(digits(10));
    entry.minute_ = quint8(digits(12));
    quint32 number = 0;
    for (qsizetype i = 14; i < n; ++i)
        number = number * 10 + quint32(digit(int(i)));
    entry.number_ = number;
    // The digit count is kept beside the value so that leading zeros survive. For example, "007"
    // is stored as 7 with 3 digits and is written back as "007".
    entry.numberDigits_ = quint8(n - 14);
    entry.canonical_ = true;
    entry.past_ = past;
    return entry;
}

PendingEntry PendingEntry::fromCanonicalRecord(QStringView record, QDate recordDate, bool past) {
    return fromCanonicalText(record.utf16(), record.size(), recordDate, past);
}

PendingEntry PendingEntry::fromCanonicalRecord(QLatin1StringView record, QDate recordDate,
                                               bool past) {
    return fromCanonicalText(record.data(), record.size(), recordDate, past);
}

// This is the inverse of fromCanonicalText. It returns 14 plus the digit count, at most 22, which
// is the size of kLongestCanonical.
int PendingEntry::writeCanonicalRecord(char* out) const {
    const int year = int(dateKey_ / 10000);
    writeTwoDigits(out, int(dateKey_ % 100));
    out[2] = '.';
    writeTwoDigits(out + 3, int(dateKey_ / 100 % 100));
    out[5] = '.';
    writeTwoDigits(out + 6, year / 100);
    writeTwoDigits(out + 8, year % 100);
    writeTwoDigits(out + 10, hour_);
    writeTwoDigits(out + 12, minute_);
    quint32 number = number_;
    for (int i = numberDigits_ - 1; i >= 0; --i, number /= 10)
        out[14 + i] = char('0' + number % 10);
    return 14 + numberDigits_;
}

QString PendingEntry::record() const {
    // A default-constructed entry has no spelled_ and yields an empty text.
    if (!canonical_)
        return spelled_ ? spelled_->record : QString();
    // The Latin-1 record is rebuilt on every call, so callers in loops pay one conversion each
    // time.
    char text[kLongestCanonical];
    return QString::fromLatin1(text, writeCanonicalRecord(text));
}

QString PendingEntry::display() const {
    if (!canonical_)
        return spelled_ ? spelled_->display : QString();
    return canonicalDisplay(record(), past_);
}

bool PendingEntry::hasTime(QStringView hourText, QStringView minuteText) const {
    if (!canonical_) {
        static const QString none;
        const QStringView text(spelled_ ? spelled_->record : none);
        // mid() past the end of a short record yields a shorter or empty view, which then fails
        // the comparison.
        return text.mid(10, 2) == hourText && text.mid(12, 2) == minuteText;
    }
    char time[4];
    writeTwoDigits(time, hour_);
    writeTwoDigits(time + 2, minute_);
    return hourText == QLatin1StringView(time, 2) && minuteText == QLatin1StringView(time + 2, 2);
}

int PendingEntry::minuteOfDay() const {
    int hour = hour_;
    int minute = minute_;
    // A canonical entry uses its stored fields; a spelled one must have four ASCII digits at
    // characters 11-14. For example, "0930" gives 570, and "2460" gives -1 through the range check
    // below.
    if (!canonical_) {
        if (!spelled_ || spelled_->record.size() < 14)
            return -1;
        const QStringView time = QStringView(spelled_->record).mid(10, 4);
        for (QChar c : time)
            if (c < u'0' || c > u'9')
                return -1;
        hour = (time[0].unicode() - u'0') * 10 + (time[1].unicode() - u'0');
        minute = (time[2].unicode() - u'0') * 10 + (time[3].unicode() - u'0');
    }
    return hour < 24 && minute < 60 ? hour * 60 + minute : -1;
}

// std::is_sorted_until stops at the first entry smaller than its predecessor, so a fully sorted
// vector costs one linear pass and returns here.
void sortPendingEntries(QVector<PendingEntry>& entries) {
    // A task file written by the program is in list order with new records
    // at its end: sort only the unsorted tail and merge it in.
    auto sortedEnd = std::is_sorted_until(entries.begin(), entries.end(), lessByKey);
    if (sortedEnd == entries.end())
        return;
    // Both the sort of the tail and the merge are stable, and inplace_merge puts head entries
    // before equal tail entries, so entries with equal keys keep the order they arrived in.
    std::stable_sort(sortedEnd, entries.end(), lessByKey);
    std::inplace_merge(entries.begin(), sortedEnd, entries.end(), lessByKey);
}

QStringList PendingTasks::records() const {
    QStringList list;
    list.reserve(entries_.size());
    for (const auto& e : entries_)
        list.append(e.record());
    return list;
}

int PendingTasks::insertSorted(const QString& display, const QString& record) {
    PendingEntry entry(display, record);
    // upper_bound places the new entry after any entries equal to it, matching the stable order of
    // a full sort.
    const auto place = std::upper_bound(entries_.begin(), entries_.end(), entry, lessByKey);
    const int position = int(place - entries_.begin());
    beginInsertRows({}, position, position);
    entries_.insert(position, std::move(entry));
    endInsertRows();
    return position;
}

void PendingTasks::removeAt(int position) {
    // Positions outside the list are ignored without any signal.
    if (position < 0 || position >= count())
        return;
    beginRemoveRows({}, position, position);
    entries_.removeAt(position);
    endRemoveRows();
}

// For example, [2, 3, 4, 7, 9] removes 9, then 7, then rows 2 to 4 in one range. A run that
// reaches past the list is skipped as a whole.
void PendingTasks::removePositions(const QVector<int>& ascending) {
    // Runs of neighbouring positions go together, the last run first, so
    // the positions of the runs before it stay as given.
    qsizetype end = ascending.size();
    while (end > 0) {
        qsizetype begin = end - 1;
        while (begin > 0 && ascending[begin - 1] == ascending[begin] - 1)
            --begin;
        const int first = ascending[begin];
        const int last = ascending[end - 1];
        end = begin;
        if (first < 0 || last >= count())
            continue;
        beginRemoveRows({}, first, last);
        entries_.remove(first, last - first + 1);
        endRemoveRows();
    }
}

void PendingTasks::clear() {
    replaceAll({});
}

void PendingTasks::replaceAll(QVector<PendingEntry> entries) {
    // The vector is taken by value and sorted before the reset starts, so views only ever see it
    // in sorted order.
    sortPendingEntries(entries);
    beginResetModel();
    entries_ = std::move(entries);
    endResetModel();
}

int PendingTasks::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

int PendingTasks::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 2;
}

QVariant PendingTasks::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= count())
        return {};
    // Only the display and accessible-text roles yield data; the record column gives the record,
    // and any other column gives the display entry.
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    const auto& e = entries_[index.row()];
    return index.column() == RecordColumn ? e.record() : e.display();
}
