// The due check's walk over the pending tasks, tick by tick, with a raise
// that removes the task as the reminder does.
#include "core/reminders/duecheck.h"
#include "core/store/pendingtasks.h"
#include "core/store/taskrecord.h"

#include <QTest>

class tst_DueCheck : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void ticks_data();
    void ticks();
};

namespace {

void fill(PendingTasks& tasks, const QStringList& records) {
    QVector<PendingEntry> entries;
    for (const QString& r : records) {
        const TaskLine t = splitTaskLine(r);
        entries.append(PendingEntry(displayEntry(t.dateText, t.hourText, t.minuteText),
                                    t.dateText + t.timeText + t.numberText));
    }
    tasks.replaceAll(entries);
}

} // namespace

void tst_DueCheck::ticks_data() {
    QTest::addColumn<QStringList>("records");
    QTest::addColumn<QList<QTime>>("tickTimes");
    // One entry per tick: the raises of that tick as "position:record".
    QTest::addColumn<QList<QStringList>>("raisedPerTick");
    QTest::addColumn<QStringList>("remaining");

    const QTime t0505(14, 5, 5), t0520(14, 5, 20), t0535(14, 5, 35), t0550(14, 5, 50);
    const QTime t0605(14, 6, 5);

    QTest::newRow("empty lists") << QStringList() << QList<QTime>{t0520} << QList<QStringList>{{}}
                                 << QStringList();
    QTest::newRow("raised once in its minute")
        << QStringList{"05.12.20261405815"} << QList<QTime>{t0505, t0520}
        << QList<QStringList>{{"0:05.12.20261405815"}, {}} << QStringList();
    QTest::newRow("neighbour of the same minute waits for the next tick")
        << QStringList{"05.12.20261405101", "05.12.20261405102"} << QList<QTime>{t0505, t0520}
        << QList<QStringList>{{"0:05.12.20261405101"}, {"0:05.12.20261405102"}} << QStringList();
    QTest::newRow("neighbour stays when the minute ends first")
        << QStringList{"05.12.20261405101", "05.12.20261405102"} << QList<QTime>{t0550, t0605}
        << QList<QStringList>{{"0:05.12.20261405101"}, {}} << QStringList{"05.12.20261405102"};
    // The first raise moves the second task into the position just walked
    // past, and the third into the position walked next.
    QTest::newRow("three of the same minute")
        << QStringList{"05.12.20261405101", "05.12.20261405102", "05.12.20261405103"}
        << QList<QTime>{t0505, t0520}
        << QList<QStringList>{{"0:05.12.20261405101", "1:05.12.20261405103"},
                              {"0:05.12.20261405102"}}
        << QStringList();
    QTest::newRow("due tasks behind one that is not due")
        << QStringList{"05.12.20261404100", "05.12.20261405101", "05.12.20261405102"}
        << QList<QTime>{t0505, t0520, t0535}
        << QList<QStringList>{{"1:05.12.20261405101"}, {"1:05.12.20261405102"}, {}}
        << QStringList{"05.12.20261404100"};
    QTest::newRow("a minute later in the next minute")
        << QStringList{"05.12.20261405101", "05.12.20261406102"}
        << QList<QTime>{t0520, t0535, t0605}
        << QList<QStringList>{{"0:05.12.20261405101"}, {}, {"0:05.12.20261406102"}}
        << QStringList();
    QTest::newRow("other days, hours and minutes are not due")
        << QStringList{"04.12.20261405101", "06.12.20261405102", "05.11.20261405103",
                       "05.12.20251405104", "05.12.20261505105", "05.12.20261406106",
                       "05.12.20260205107"}
        << QList<QTime>{t0520} << QList<QStringList>{{}}
        << QStringList{"05.12.20251405104", "05.11.20261405103", "04.12.20261405101",
                       "05.12.20260205107", "05.12.20261406106", "05.12.20261505105",
                       "06.12.20261405102"};
    QTest::newRow("a one-digit task number")
        << QStringList{"05.12.202614057"} << QList<QTime>{t0520}
        << QList<QStringList>{{"0:05.12.202614057"}} << QStringList();
    QTest::newRow("short lines and a line that is no date are never due")
        << QStringList{"05.12.2026", "05.12.202614", "xx.12.20261405999"} << QList<QTime>{t0520}
        << QList<QStringList>{{}} << QStringList{"05.12.2026", "05.12.202614", "xx.12.20261405999"};
}

void tst_DueCheck::ticks() {
    QFETCH(QStringList, records);
    QFETCH(QList<QTime>, tickTimes);
    QFETCH(QList<QStringList>, raisedPerTick);
    QFETCH(QStringList, remaining);

    PendingTasks tasks;
    fill(tasks, records);
    QCOMPARE(tickTimes.size(), raisedPerTick.size());
    for (qsizetype i = 0; i < tickTimes.size(); ++i) {
        QStringList raised;
        runDueCheck(tasks, QDateTime(QDate(2026, 12, 5), tickTimes[i]),
                    [&](int position, const QString& record) {
                        // The raise gets the record standing at the position.
                        QCOMPARE(tasks.record(position), record);
                        raised << QString::number(position) + QLatin1Char(':') + record;
                        tasks.removeAt(position);
                    });
        QCOMPARE(raised, raisedPerTick[i]);
    }
    QCOMPARE(tasks.records(), remaining);
}

QTEST_GUILESS_MAIN(tst_DueCheck)
#include "tst_duecheck.moc"
