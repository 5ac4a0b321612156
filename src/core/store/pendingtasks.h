#pragma once

#include <QAbstractTableModel>
#include <QByteArrayView>
#include <QDate>
#include <QDateTime>
#include <QSharedData>
#include <QString>
#include <QStringList>
#include <QVector>

// One pending task as both lists show it: the display entry of the visible
// list and the record of the hidden list, kept together so the two lists can
// never fall out of step.
//
// A record the program wrote itself, "DD.MM.YYYYHHMM" and a number of one to
// eight digits, is kept as its numbers, and its texts are made when asked
// for: a user with years of tasks keeps them all in memory while the program
// waits in the tray. Any other record is kept as written, with its display
// entry.
struct PendingEntry {
    PendingEntry() = default;
    PendingEntry(QString display, QString record);
    // A record that passed the task loading's check for lines the program
    // wrote itself: characters 1-10 are recordDate, then four digits of the
    // time and one to eight digits of the task number.
    static PendingEntry fromCanonicalRecord(QStringView record, QDate recordDate, bool past);
    static PendingEntry fromCanonicalRecord(QLatin1StringView record, QDate recordDate, bool past);

    QString display() const;
    QString record() const;
    // Whether characters 11-12 and 13-14 of the record are these texts.
    bool hasTime(QStringView hourText, QStringView minuteText) const;
    // The record's hour and minute as minutes since midnight, or -1 when
    // characters 11-14 are no time of day (four digits, hour below 24,
    // minute below 60).
    int minuteOfDay() const;

    // Characters 1-10 of the record as a date, if they are one.
    QDate recordDate() const { return hasDate_ ? QDate::fromJulianDay(julianDay_) : QDate(); }

private:
    friend int comparePendingEntries(const PendingEntry& a, const PendingEntry& b);
    friend class PendingTasks;

    struct Spelled : QSharedData {
        QString display;
        QString record;
    };
    bool isCanonical() const { return canonical_; }
    // The record of a canonical entry in Latin-1, without a terminator; its
    // length. `out` holds at least kLongestCanonical characters.
    static constexpr int kLongestCanonical = 22;
    int writeCanonicalRecord(char* out) const;

    void setRecordDate(QDate date);
    template <typename Char>
    static PendingEntry fromCanonicalText(const Char* p, qsizetype n, QDate recordDate, bool past);
    // Keys order the days as the calendar does; a day of 0 to 99 keeps the
    // key of every day its own.
    static quint32 dateKeyOf(int day, int month, int year);

    QExplicitlySharedDataPointer<Spelled> spelled_; // null for a canonical entry
    qint32 julianDay_ = 0;
    // Year, month and day in calendar order: (year * 100 + month) * 100 + day.
    quint32 dateKey_ = 0;
    quint32 number_ = 0;
    quint8 hour_ = 0;
    quint8 minute_ = 0;
    quint8 numberDigits_ = 0;
    bool hasDate_ : 1 = false;
    bool canonical_ : 1 = false;
    bool past_ : 1 = false;
};

// The display entry of a record the program wrote itself:
// "DD.MM.YYYY - HH:MM", with the past suffix when asked for.
QString canonicalDisplay(QStringView record, bool past);

// The list order of two entries: <0, 0 or >0.
int comparePendingEntries(const PendingEntry& a, const PendingEntry& b);
// Compares two texts without regard to letter case.
int compareCaseless(QStringView a, QStringView b);

// The pending-task lists: column 0 is the visible list, column 1 the hidden
// list of records, row k of both the same task.
//
// Order: by the moment the tasks fall due, their date and then their hour
// and minute, past marks or not; records whose first ten characters are no
// date come after all dated ones. Entries of one moment, and entries without
// a date, are ordered by display entry and then by record, compared without
// regard to case; entries equal in all of these keep the order in which
// they came.
class PendingTasks : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { DisplayColumn = 0, RecordColumn = 1 };

    using QAbstractTableModel::QAbstractTableModel;

    int count() const { return int(entries_.size()); }
    const PendingEntry& at(int position) const { return entries_[position]; }
    QString display(int position) const { return entries_[position].display(); }
    QString record(int position) const { return entries_[position].record(); }
    const QVector<PendingEntry>& entries() const { return entries_; }
    QStringList records() const;

    // Adds one task at its sorted place and returns its position.
    int insertSorted(const QString& display, const QString& record);
    void removeAt(int position);
    // Removes the entries at these positions, given in ascending order, in
    // one pass: many tasks raised at once cost one move of the list.
    void removePositions(const QVector<int>& ascending);
    void clear();
    // Replaces every entry at once, sorting them; the cost stays close to
    // linear when the entries come mostly in order, as a task file written
    // by the program does.
    void replaceAll(QVector<PendingEntry> entries);
    // Takes the task file's bytes when they hold exactly the listed tasks, as
    // the file does between changes: every line one the program wrote itself
    // and the record of its own entry, in any order. The past marks are
    // brought up to date as of `now` and the lists are shown anew, as a full
    // load of those lines would leave them. Returns false, changing nothing,
    // when the file holds anything else; it must then be loaded in full.
    bool refreshFromSameFile(QByteArrayView file, const QDateTime& now);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    struct LineFields {
        bool read(QByteArrayView line);
        bool isRecordOf(const PendingEntry& e) const;
        quint32 dateKey = 0;
        int time = 0;
        quint32 number = 0;
        int numberDigits = 0;
    };

    QVector<PendingEntry> entries_;
};

// Sorts entries into the list order above.
void sortPendingEntries(QVector<PendingEntry>& entries);
