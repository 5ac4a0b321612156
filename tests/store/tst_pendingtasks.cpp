// The paired pending-task lists: sorted places, the pairing of display entry
// and record through every change, and the model the two list views show.
#include "core/store/pendingtasks.h"
#include "core/store/taskloading.h"
#include "core/store/taskrecord.h"

#include <QAbstractItemModelTester>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>

namespace {

// The order the lists promise, written out plainly: dated records by their
// date and then their hour and minute, records that are no date after them;
// then display entries compared without regard to case, equal ones by their
// records, equal pairs as they came.
bool listOrder(const PendingEntry& a, const PendingEntry& b) {
    const QDate da = a.recordDate();
    const QDate db = b.recordDate();
    if (da.isValid() != db.isValid())
        return da.isValid();
    if (da.isValid()) {
        if (da != db)
            return da < db;
        const int byTime =
            QString::compare(a.record().mid(10, 4), b.record().mid(10, 4), Qt::CaseInsensitive);
        if (byTime != 0)
            return byTime < 0;
    }
    const int byDisplay = QString::compare(a.display(), b.display(), Qt::CaseInsensitive);
    if (byDisplay != 0)
        return byDisplay < 0;
    return QString::compare(a.record(), b.record(), Qt::CaseInsensitive) < 0;
}

QVector<PendingEntry> stablySorted(QVector<PendingEntry> entries) {
    std::stable_sort(entries.begin(), entries.end(), listOrder);
    return entries;
}

QStringList displays(const QVector<PendingEntry>& entries) {
    QStringList list;
    for (const auto& e : entries)
        list << e.display();
    return list;
}

QStringList records(const QVector<PendingEntry>& entries) {
    QStringList list;
    for (const auto& e : entries)
        list << e.record();
    return list;
}

// A task as loading makes it: the display entry built from its record.
PendingEntry taskEntry(const QString& record, bool past = false) {
    const TaskLine t = splitTaskLine(record);
    return PendingEntry(displayEntry(t.dateText, t.hourText, t.minuteText, past), record);
}

// Many tasks on few dates and minutes, so equal display entries, equal
// records and entries differing only in case all occur.
QVector<PendingEntry> manyEntries(int count, quint32 seed) {
    QRandomGenerator random(seed);
    QVector<PendingEntry> entries;
    for (int i = 0; i < count; ++i) {
        const QString record = QStringLiteral("%1.12.2026%2%3%4")
                                   .arg(random.bounded(1, 4), 2, 10, QLatin1Char('0'))
                                   .arg(random.bounded(0, 3), 2, 10, QLatin1Char('0'))
                                   .arg(random.bounded(0, 2) * 30, 2, 10, QLatin1Char('0'))
                                   .arg(random.bounded(1, 6));
        PendingEntry entry = taskEntry(record, random.bounded(0, 3) == 0);
        if (random.bounded(0, 4) == 0) // the same task written with a different case
            entry = PendingEntry(entry.display().toUpper(), entry.record() + QStringLiteral("a"));
        else if (random.bounded(0, 4) == 0)
            entry = PendingEntry(entry.display(), entry.record() + QStringLiteral("A"));
        entries.append(entry);
    }
    return entries;
}

// Where each entry came from: an entry and its copies share the text of its
// record, which no other entry does.
const void* originOf(const PendingEntry& e) {
    return e.record().constData();
}

QList<const void*> origins(const QVector<PendingEntry>& entries) {
    QList<const void*> list;
    for (const auto& e : entries)
        list << originOf(e);
    return list;
}

} // namespace

class tst_PendingTasks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void insertsAtSortedPlaces();
    void ordersByMomentWithUndatedLast();
    void equalDisplayEntriesAreOrderedByRecord();
    void ordersWithoutRegardToCase();
    void removingKeepsThePairs();
    void replaceAllSortsLikeAStableSort_data();
    void replaceAllSortsLikeAStableSort();
    void insertingOneByOneGivesTheSameOrder();
    void loadedEntriesSortLikeSpelledOutOnes();
    void modelShape();
};

// Loading keeps a display entry implicit in its record; the order and the
// texts must be exactly those of entries whose display entry is spelled out,
// alone and mixed with tasks added one by one.
void tst_PendingTasks::loadedEntriesSortLikeSpelledOutOnes() {
    QStringList lines;
    for (int i = 0; i < 400; ++i)
        lines << QStringLiteral("%1.%2.20%3%4%5%6")
                     .arg(1 + i % 3, 2, 10, QLatin1Char('0'))
                     .arg(12 - i % 2, 2, 10, QLatin1Char('0'))
                     .arg(26 + i % 2)
                     .arg(13 + i % 3, 2, 10, QLatin1Char('0'))
                     .arg(i % 4 == 0 ? 5 : 50 + i % 7, 2, 10, QLatin1Char('0'))
                     .arg(1 + (i * 7919) % 5000);
    // Numbers of every length, some with leading zeros, as a hand may write
    // them; a year far ahead; two tasks the same in all but the number.
    lines << "02.12.2026140508"
          << "02.12.20261405008"
          << "02.12.2026140580"
          << "02.12.202614050000000001"
          << "02.12.20261405999"
          << "02.12.2026140599999999"
          << "01.01.99991200123"
          << "31.12.20262359815"
          << "31.12.20262359815";
    const QDateTime now(QDate(2026, 12, 2), QTime(14, 5));
    LoadedTasks loaded = loadTaskLines(lines, now, [](const Failure&) {});
    QVector<PendingEntry> spelled;
    for (const PendingEntry& e : loaded.entries)
        spelled.append(PendingEntry(e.display(), e.record()));
    PendingTasks implicit;
    implicit.replaceAll(loaded.entries);
    PendingTasks explicitOnes;
    explicitOnes.replaceAll(spelled);
    QCOMPARE(displays(implicit.entries()), displays(explicitOnes.entries()));
    QCOMPARE(implicit.records(), explicitOnes.records());
    QVERIFY(displays(implicit.entries()).contains(QStringLiteral("01.12.2026 - 13:05 (Geçmiş !)")));

    // A saved task joins a loaded list at the place it has among spelled-out ones.
    const QString display = QStringLiteral("02.12.2026 - 14:05");
    const QString record = QStringLiteral("02.12.20261405777");
    QCOMPARE(implicit.insertSorted(display, record), explicitOnes.insertSorted(display, record));
    QCOMPARE(displays(implicit.entries()), displays(explicitOnes.entries()));
}

void tst_PendingTasks::insertsAtSortedPlaces() {
    PendingTasks tasks;
    QAbstractItemModelTester tester(&tasks);
    QSignalSpy inserted(&tasks, &QAbstractItemModel::rowsInserted);

    const struct {
        const char* record;
        int position;
    } steps[] = {
        {"05.12.20261430815", 0}, {"01.01.20270000816", 1}, // the later year last
        {"05.12.20261500817", 1}, {"05.12.20260900818", 0},
        {"31.12.20262359819", 3}, {"05.12.20261430800", 1}, // same minute, smaller number
    };
    for (const auto& step : steps) {
        const PendingEntry e = taskEntry(QString::fromLatin1(step.record));
        QCOMPARE(tasks.insertSorted(e.display(), e.record()), step.position);
        QCOMPARE(inserted.last().at(1).toInt(), step.position);
        QCOMPARE(tasks.record(step.position), e.record());
        QCOMPARE(tasks.display(step.position), e.display());
    }
    QCOMPARE(tasks.records(),
             QStringList({"05.12.20260900818", "05.12.20261430800", "05.12.20261430815",
                          "05.12.20261500817", "31.12.20262359819", "01.01.20270000816"}));
    QCOMPARE(displays(tasks.entries()),
             QStringList({"05.12.2026 - 09:00", "05.12.2026 - 14:30", "05.12.2026 - 14:30",
                          "05.12.2026 - 15:00", "31.12.2026 - 23:59", "01.01.2027 - 00:00"}));
}

void tst_PendingTasks::ordersByMomentWithUndatedLast() {
    // Past marks or not, loaded or saved, the tasks come in the order they
    // fall due; a hand-written line that is no date comes after them all.
    const QStringList lines = {"05.01.20270900815", "elle yazılmış", "13.12.20261000816",
                               "13.12.20260930817", "01.02.20260800818"};
    const QDateTime now(QDate(2026, 12, 13), QTime(9, 45));
    LoadedTasks loaded = loadTaskLines(lines, now, [](const Failure&) {});
    PendingTasks tasks;
    tasks.replaceAll(loaded.entries);
    const QStringList expectedRecords = {"01.02.20260800818", "13.12.20260930817",
                                         "13.12.20261000816", "05.01.20270900815"};
    QCOMPARE(tasks.records().mid(0, 4), expectedRecords);
    QCOMPARE(displays(tasks.entries()).mid(0, 4),
             QStringList({"01.02.2026 - 08:00 (Geçmiş !)", "13.12.2026 - 09:30 (Geçmiş !)",
                          "13.12.2026 - 10:00", "05.01.2027 - 09:00"}));
    QCOMPARE(tasks.count(), 5);
    QVERIFY(tasks.record(4).startsWith(QStringLiteral("elle")));

    // Saved one by one, they take the same places.
    PendingTasks saved;
    for (const PendingEntry& e : loaded.entries)
        saved.insertSorted(e.display(), e.record());
    QCOMPARE(saved.records(), tasks.records());
    QCOMPARE(displays(saved.entries()), displays(tasks.entries()));
}

void tst_PendingTasks::equalDisplayEntriesAreOrderedByRecord() {
    PendingTasks tasks;
    // Three tasks of one minute, one of them loaded as past: the visible
    // list shows each entry beside its own record whatever the order.
    const PendingEntry later = taskEntry("05.12.20261430900");
    const PendingEntry earlier = taskEntry("05.12.20261430815");
    const PendingEntry past = taskEntry("05.12.20261430700", true);
    tasks.insertSorted(later.display(), later.record());
    tasks.insertSorted(past.display(), past.record());
    tasks.insertSorted(earlier.display(), earlier.record());
    QCOMPARE(tasks.records(),
             QStringList({"05.12.20261430815", "05.12.20261430900", "05.12.20261430700"}));
    QCOMPARE(displays(tasks.entries()), QStringList({"05.12.2026 - 14:30", "05.12.2026 - 14:30",
                                                     "05.12.2026 - 14:30 (Geçmiş !)"}));
    // The same set given all at once lands in the same order.
    PendingTasks again;
    again.replaceAll({past, later, earlier});
    QCOMPARE(again.records(), tasks.records());
    QCOMPARE(displays(again.entries()), displays(tasks.entries()));
}

void tst_PendingTasks::ordersWithoutRegardToCase() {
    PendingTasks tasks;
    for (const char* text : {"b", "C", "a", "B", "İ", "ı", "Ç", "ç"})
        tasks.insertSorted(QString::fromUtf8(text), QString::fromUtf8(text));
    const QStringList shown = displays(tasks.entries());
    QCOMPARE(shown.mid(0, 4), QStringList({"a", "b", "B", "C"}));
    // Entries equal but for case are ordered by record, and stay paired.
    for (int i = 0; i < tasks.count(); ++i)
        QCOMPARE(tasks.display(i), tasks.record(i));
    for (int i = 1; i < tasks.count(); ++i)
        QVERIFY2(QString::compare(shown[i - 1], shown[i], Qt::CaseInsensitive) <= 0,
                 qPrintable(shown.join(QLatin1Char(' '))));
}

void tst_PendingTasks::removingKeepsThePairs() {
    PendingTasks tasks;
    QAbstractItemModelTester tester(&tasks);
    QVector<PendingEntry> entries = manyEntries(40, 7);
    tasks.replaceAll(entries);
    QSignalSpy removed(&tasks, &QAbstractItemModel::rowsRemoved);

    auto verifyPairs = [&] {
        for (int i = 0; i < tasks.count(); ++i) {
            const PendingEntry& e = tasks.at(i);
            // Each row still holds the entry it was made with.
            const int origin = int(origins(entries).indexOf(originOf(e)));
            QVERIFY(origin >= 0);
            QCOMPARE(e.display(), entries[origin].display());
            QCOMPARE(e.record(), entries[origin].record());
        }
    };
    for (const int position : {0, 17, 5, tasks.count() - 4}) {
        const void* gone = originOf(tasks.at(position));
        const int before = tasks.count();
        tasks.removeAt(position);
        QCOMPARE(tasks.count(), before - 1);
        QCOMPARE(removed.last().at(1).toInt(), position);
        QVERIFY(!origins(tasks.entries()).contains(gone));
        verifyPairs();
    }
    // Positions outside the list change nothing.
    const int count = tasks.count();
    removed.clear();
    tasks.removeAt(-1);
    tasks.removeAt(count);
    QCOMPARE(tasks.count(), count);
    QCOMPARE(removed.size(), 0);
    tasks.clear();
    QCOMPARE(tasks.count(), 0);
}

void tst_PendingTasks::replaceAllSortsLikeAStableSort_data() {
    QTest::addColumn<QVector<PendingEntry>>("input");

    const QVector<PendingEntry> many = manyEntries(2000, 42);
    const QVector<PendingEntry> sorted = stablySorted(many);
    QVector<PendingEntry> reversed(sorted.rbegin(), sorted.rend());
    // A task file as the program leaves it: in list order, new records at the end.
    QVector<PendingEntry> nearlySorted = stablySorted(many.mid(0, 1900));
    nearlySorted += many.mid(1900);
    QVector<PendingEntry> shuffled = many;
    std::shuffle(shuffled.begin(), shuffled.end(), *QRandomGenerator::global());

    QTest::newRow("empty") << QVector<PendingEntry>();
    QTest::newRow("one") << many.mid(0, 1);
    QTest::newRow("sorted") << sorted;
    QTest::newRow("reversed") << reversed;
    QTest::newRow("nearly sorted") << nearlySorted;
    QTest::newRow("sorted but for the last") << stablySorted(many.mid(0, 1999)) + many.mid(1999);
    QTest::newRow("shuffled") << shuffled;
    QTest::newRow("file order") << many;
}

void tst_PendingTasks::replaceAllSortsLikeAStableSort() {
    QFETCH(QVector<PendingEntry>, input);
    PendingTasks tasks;
    QAbstractItemModelTester tester(&tasks);
    QSignalSpy reset(&tasks, &QAbstractItemModel::modelReset);
    tasks.replaceAll(input);
    QCOMPARE(reset.size(), 1);
    const QVector<PendingEntry> expected = stablySorted(input);
    QCOMPARE(tasks.count(), expected.size());
    QCOMPARE(displays(tasks.entries()), displays(expected));
    QCOMPARE(records(tasks.entries()), records(expected));
    QCOMPARE(origins(tasks.entries()), origins(expected));
}

void tst_PendingTasks::insertingOneByOneGivesTheSameOrder() {
    // A saved task goes where the next loading of the file would put it.
    const QVector<PendingEntry> many = manyEntries(300, 3);
    PendingTasks tasks;
    for (const auto& e : many)
        tasks.insertSorted(e.display(), e.record());
    const QVector<PendingEntry> expected = stablySorted(many);
    QCOMPARE(displays(tasks.entries()), displays(expected));
    QCOMPARE(records(tasks.entries()), records(expected));
}

void tst_PendingTasks::modelShape() {
    PendingTasks tasks;
    QAbstractItemModelTester tester(&tasks);
    QCOMPARE(tasks.rowCount(), 0);
    QCOMPARE(tasks.columnCount(), 2);
    const PendingEntry a = taskEntry("05.12.20261430815", true);
    const PendingEntry b = taskEntry("01.01.20270000816");
    tasks.insertSorted(a.display(), a.record());
    tasks.insertSorted(b.display(), b.record());

    QCOMPARE(tasks.rowCount(), 2);
    QCOMPARE(tasks.columnCount(), 2);
    QCOMPARE(tasks.index(0, PendingTasks::DisplayColumn).data().toString(),
             QStringLiteral("05.12.2026 - 14:30 (Geçmiş !)"));
    QCOMPARE(tasks.index(0, PendingTasks::RecordColumn).data().toString(),
             QStringLiteral("05.12.20261430815"));
    QCOMPARE(tasks.index(1, PendingTasks::DisplayColumn).data().toString(),
             QStringLiteral("01.01.2027 - 00:00"));
    QCOMPARE(tasks.index(1, PendingTasks::RecordColumn).data().toString(),
             QStringLiteral("01.01.20270000816"));
    QCOMPARE(tasks.index(0, 0).data(Qt::AccessibleTextRole).toString(),
             QStringLiteral("05.12.2026 - 14:30 (Geçmiş !)"));
    QVERIFY(!tasks.index(1, 0).data(Qt::DecorationRole).isValid());
    QVERIFY(!tasks.index(2, 0).isValid());
    QVERIFY(!tasks.data(QModelIndex()).isValid());
    // A flat table: no row has children.
    QCOMPARE(tasks.rowCount(tasks.index(0, 0)), 0);
    QCOMPARE(tasks.columnCount(tasks.index(0, 0)), 0);
}

QTEST_GUILESS_MAIN(tst_PendingTasks)
#include "tst_pendingtasks.moc"
