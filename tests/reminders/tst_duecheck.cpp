// The due check's walk over the pending tasks, tick by tick, with a raise
// that removes the task as the reminder does; and the minutes a check covers
// after a gap between two checks.
#include "core/reminders/duecheck.h"
#include "core/store/pendingtasks.h"
#include "core/store/taskrecord.h"

#include <QTest>
#include <QTimeZone>

// Drives runDueCheck over a PendingTasks list built from record strings. ticks replays clock ticks
// on 5 December 2026, passing each tick the wall minute of the tick before. gaps runs one check
// after an arbitrary earlier one, including clock and zone changes. twentyInOneMinute checks a
// long run of tasks in one minute.
class tst_DueCheck : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void ticks_data();
    void ticks();
    void gaps_data();
    void gaps();
    void twentyInOneMinute();
};

namespace {

// Each record is split, and its date, time and number texts are joined back as the stored record;
// the display text is built from date, hour and minute. replaceAll sets the whole list at once, so
// each case starts from exactly these records.
void fill(PendingTasks& tasks, const QStringList& records) {
    QVector<PendingEntry> entries;
    for (const QString& r : records) {
        const TaskLine t = splitTaskLine(r);
        entries.append(PendingEntry(displayEntry(t.dateText, t.hourText, t.minuteText),
                                    t.dateText + t.timeText + t.numberText));
    }
    tasks.replaceAll(entries);
}

// Raises at one check as the clock does, removing each raised task.
QStringList check(PendingTasks& tasks, const QDateTime& now, std::optional<WallMinute> previous) {
    QStringList raised;
    // The callback stands in for the reminder: it removes the raised task at once. The tasks
    // behind it shift up, so the next raise of the same minute arrives at the same position.
    runDueCheck(tasks, now, previous, [&](int position, const QString& record) {
        // The raise gets the record standing at the position.
        if (tasks.record(position) != record)
            raised << QStringLiteral("wrong position");
        // A record raised at a stale position also adds "wrong position", which no expected list
        // holds, so the comparison fails.
        raised << QString::number(position) + QLatin1Char(':') + record;
        tasks.removeAt(position);
    });
    return raised;
}

QDateTime berlin(int year, int month, int day, int hour, int minute, int second) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second),
                     QTimeZone(QByteArrayLiteral("Europe/Berlin")));
}

// Built from UTC because the fall-back hour is ambiguous in Berlin wall time: 00:59:55 UTC is
// 02:59:55 at UTC+2, and 01:00:10 UTC is 02:00:10 at UTC+1.
QDateTime berlinFromUtc(int year, int month, int day, int hour, int minute, int second) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), QTimeZone::utc())
        .toTimeZone(QTimeZone(QByteArrayLiteral("Europe/Berlin")));
}

// Keeps the same instant but shows it at a fixed UTC offset, so only the wall time moves, and the
// wall minute with it.
QDateTime offset(int hours, const QDateTime& instant) {
    return instant.toTimeZone(QTimeZone(hours * 3600));
}

} // namespace

void tst_DueCheck::ticks_data() {
    QTest::addColumn<QStringList>("records");
    QTest::addColumn<QList<QTime>>("tickTimes");
    // One entry per tick: the raises of that tick as "position:record".
    QTest::addColumn<QList<QStringList>>("raisedPerTick");
    QTest::addColumn<QStringList>("remaining");

    const QTime t0505(14, 5, 5), t0520(14, 5, 20), t0550(14, 5, 50);
    const QTime t0605(14, 6, 5), t0620(14, 6, 20);

    QTest::newRow("empty lists") << QStringList() << QList<QTime>{t0520} << QList<QStringList>{{}}
                                 << QStringList();
    // The task is raised at 14:05:05. At 14:05:20 it is already gone, so the same minute raises
    // nothing twice.
    QTest::newRow("raised once in its minute")
        << QStringList{"05.12.20261405815"} << QList<QTime>{t0505, t0520}
        << QList<QStringList>{{"0:05.12.20261405815"}, {}} << QStringList();
    // Each raise moves the next task into the position just raised.
    QTest::newRow("neighbours of the same minute at one tick")
        << QStringList{"05.12.20261405101", "05.12.20261405102"} << QList<QTime>{t0505, t0520}
        << QList<QStringList>{{"0:05.12.20261405101", "0:05.12.20261405102"}, {}} << QStringList();
    // The first tick's previous minute is its own, 14:05, yet all three tasks are raised. A check
    // covers the minute it runs in even when the check before ran in that minute too.
    QTest::newRow("three of the same minute at the minute's last tick")
        << QStringList{"05.12.20261405101", "05.12.20261405102", "05.12.20261405103"}
        << QList<QTime>{t0550, t0605}
        << QList<QStringList>{{"0:05.12.20261405101", "0:05.12.20261405102", "0:05.12.20261405103"},
                              {}}
        << QStringList();
    // The 14:04 task sits at position 0 and is not due. So the 14:05 tasks are raised at position
    // 1, and the 14:04 and 14:07 tasks remain.
    QTest::newRow("due tasks behind one that is not due")
        << QStringList{"05.12.20261404100", "05.12.20261405101", "05.12.20261405102",
                       "05.12.20261407103"}
        << QList<QTime>{t0505, t0520}
        << QList<QStringList>{{"1:05.12.20261405101", "1:05.12.20261405102"}, {}}
        << QStringList{"05.12.20261404100", "05.12.20261407103"};
    // Once the 14:05 task goes, the 14:06 task sits at position 0 and waits for the first tick of
    // 14:06.
    QTest::newRow("a minute later in the next minute")
        << QStringList{"05.12.20261405101", "05.12.20261406102"}
        << QList<QTime>{t0520, t0550, t0605, t0620}
        << QList<QStringList>{{"0:05.12.20261405101"}, {}, {"0:05.12.20261406102"}, {}}
        << QStringList();
    // Each record differs from 05.12.2026 14:05 in one field only. The expected remainder is in
    // date and time order rather than input order.
    QTest::newRow("other days, hours and minutes are not due")
        << QStringList{"04.12.20261405101", "06.12.20261405102", "05.11.20261405103",
                       "05.12.20251405104", "05.12.20261505105", "05.12.20261406106",
                       "05.12.20260205107"}
        << QList<QTime>{t0520} << QList<QStringList>{{}}
        << QStringList{"05.12.20251405104", "05.11.20261405103", "04.12.20261405101",
                       "05.12.20260205107", "05.12.20261406106", "05.12.20261505105",
                       "06.12.20261405102"};
    // A one-digit number gives a 15-character record, which is still due.
    QTest::newRow("a one-digit task number")
        << QStringList{"05.12.202614057"} << QList<QTime>{t0520}
        << QList<QStringList>{{"0:05.12.202614057"}} << QStringList();
    // Records too short to hold both hour and minute, or whose day is not digits, are skipped and
    // stay unchanged.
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
    // The clock started in the minute of the first tick.
    std::optional<WallMinute> previous = wallMinuteOf(QDateTime(QDate(2026, 12, 5), tickTimes[0]));
    // After each tick, its minute becomes the previous one, so the next check covers from there up
    // to its own minute.
    for (qsizetype i = 0; i < tickTimes.size(); ++i) {
        const QDateTime now(QDate(2026, 12, 5), tickTimes[i]);
        QCOMPARE(check(tasks, now, previous), raisedPerTick[i]);
        previous = wallMinuteOf(now);
    }
    QCOMPARE(tasks.records(), remaining);
}

void tst_DueCheck::gaps_data() {
    QTest::addColumn<QDateTime>("previous"); // invalid: no check before
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QStringList>("records");
    QTest::addColumn<QStringList>("raised"); // in list order

    auto at = [](int day, int hour, int minute, int second) {
        return QDateTime(QDate(2026, 12, day), QTime(hour, minute, second));
    };
    // With no earlier check, only the current minute, 14:05, is raised; the 14:04 and 14:06 tasks
    // stay.
    QTest::newRow("first check, nothing before it")
        << QDateTime() << at(5, 14, 5, 5)
        << QStringList{"05.12.20261404101", "05.12.20261405102", "05.12.20261406103"}
        << QStringList{"05.12.20261405102"};
    // A task of a minute already gone when it was saved stays unraised; the
    // start-up warning and the past mark tell of it.
    QTest::newRow("no gap") << at(5, 14, 5, 5) << at(5, 14, 5, 20)
                            << QStringList{"05.12.20261404101", "05.12.20261405102",
                                           "05.12.20261406103"}
                            << QStringList{"05.12.20261405102"};
    // The check at 14:05:50 came before a task of 14:05 was saved.
    QTest::newRow("saved in its minute after the minute's last check")
        << at(5, 14, 5, 50) << at(5, 14, 6, 5)
        << QStringList{"05.12.20261404101", "05.12.20261405102", "05.12.20261406103"}
        << QStringList{"05.12.20261405102", "05.12.20261406103"};
    // These rows show that a check covers every minute from the previous check's minute through
    // its own, both ends included. Previous 14:03 and now 14:05 raise 14:04 and 14:05, but not
    // 14:02 or 14:06.
    QTest::newRow("one minute without a check")
        << at(5, 14, 3, 55) << at(5, 14, 5, 10)
        << QStringList{"05.12.20261402100", "05.12.20261404101", "05.12.20261405102",
                       "05.12.20261406103"}
        << QStringList{"05.12.20261404101", "05.12.20261405102"};
    // Across 07:49 to 09:10, the 08:00, 08:15 and 09:10 tasks come up. 07:30 lies before the
    // range, 09:11 lies after it, and the other days' 08:00 tasks fall outside it.
    QTest::newRow("an hour of sleep")
        << at(5, 7, 49, 55) << at(5, 9, 10, 3)
        << QStringList{"04.12.20260800100", "05.12.20260730101", "05.12.20260800102",
                       "05.12.20260815103", "05.12.20260910104", "05.12.20260911105",
                       "06.12.20260800106"}
        << QStringList{"05.12.20260800102", "05.12.20260815103", "05.12.20260910104"};
    // The range runs over midnight: it raises 20:00 on the 5th and 03:00 and 14:05 on the 6th. It
    // does not raise 14:04 on the 5th, 14:06 on the 6th, or anything on the 7th.
    QTest::newRow("a day") << at(5, 14, 5, 0) << at(6, 14, 5, 10)
                           << QStringList{"05.12.20261404100", "05.12.20262000101",
                                          "06.12.20260300102", "06.12.20261405103",
                                          "06.12.20261406104", "07.12.20260300105"}
                           << QStringList{"05.12.20262000101", "06.12.20260300102",
                                          "06.12.20261405103"};
    // What the hour set back skips over was raised the first time round or
    // is still to come.
    QTest::newRow("a clock set back") << at(5, 14, 5, 20) << at(5, 13, 0, 5)
                                      << QStringList{"05.12.20261259100", "05.12.20261300101",
                                                     "05.12.20261330102", "05.12.20261405103"}
                                      << QStringList{"05.12.20261300101"};
    // 02:00 to 02:59 do not exist that night; a check 15 s after 01:59:50 sees 03:00:05.
    QTest::newRow("spring forward in Europe/Berlin")
        << berlin(2027, 3, 28, 1, 59, 50) << berlin(2027, 3, 28, 1, 59, 50).addSecs(15)
        << QStringList{"28.03.20270158100", "28.03.20270230101", "28.03.20270300102",
                       "28.03.20270301103"}
        << QStringList{"28.03.20270230101", "28.03.20270300102"};
    // 02:00 to 02:59 come twice: their tasks come up the first time round;
    // 02:59:55 summer time is followed by 02:00:10 winter time.
    QTest::newRow("fall back in Europe/Berlin")
        << berlinFromUtc(2027, 10, 31, 0, 59, 55) << berlinFromUtc(2027, 10, 31, 1, 0, 10)
        << QStringList{"31.10.20270200100", "31.10.20270230101", "31.10.20270300102"}
        << QStringList{"31.10.20270200100"};
    // The expected raises read the change as a jump from 14:05 to 17:05 wall time. So 15:00 and
    // 17:05 are covered, and 17:06 is not.
    QTest::newRow("time zone changed three hours ahead")
        << offset(0, at(5, 14, 5, 0)) << offset(3, at(5, 14, 5, 15))
        << QStringList{"05.12.20261500100", "05.12.20261705101", "05.12.20261706102"}
        << QStringList{"05.12.20261500100", "05.12.20261705101"};
    // Going back three hours works as with the clock set back: only the minute now reached, 14:05,
    // is raised, and 15:00 and 17:05 are not.
    QTest::newRow("time zone changed three hours back")
        << offset(3, at(5, 14, 5, 0)) << offset(0, at(5, 14, 5, 15))
        << QStringList{"05.12.20261405100", "05.12.20261500101", "05.12.20261705102"}
        << QStringList{"05.12.20261405100"};
}

void tst_DueCheck::gaps() {
    QFETCH(QDateTime, previous);
    QFETCH(QDateTime, now);
    QFETCH(QStringList, records);
    QFETCH(QStringList, raised);

    PendingTasks tasks;
    fill(tasks, records);
    std::optional<WallMinute> before;
    if (previous.isValid())
        before = wallMinuteOf(previous);
    // Each raise comes back as position:record. Section 1 drops the position, since the records
    // hold no colon.
    QStringList got;
    for (const QString& r : check(tasks, now, before))
        got << r.section(QLatin1Char(':'), 1);
    QCOMPARE(got, raised);
    // The next check, a tick later in the same minute, raises nothing again.
    QVERIFY(check(tasks, now.addSecs(15), wallMinuteOf(now)).isEmpty());
}

// Twenty tasks of one minute all come up at its first tick, in list order.
void tst_DueCheck::twentyInOneMinute() {
    // Twenty tasks of 14:05, numbered 100 to 119, are followed by one of 14:06 that must stay.
    QStringList records;
    for (int i = 0; i < 20; ++i)
        records << QStringLiteral("05.12.20261405%1").arg(100 + i);
    records << QStringLiteral("05.12.20261406200");
    PendingTasks tasks;
    fill(tasks, records);
    const QDateTime now(QDate(2026, 12, 5), QTime(14, 5, 5));
    // The check before was 15 s earlier, in 14:04, so this is the first check of 14:05. Each raise
    // removes its task, so all twenty come at position 0.
    const QStringList raised = check(tasks, now, wallMinuteOf(now.addSecs(-15)));
    QStringList expected;
    for (int i = 0; i < 20; ++i)
        expected << QStringLiteral("0:05.12.20261405%1").arg(100 + i);
    QCOMPARE(raised, expected);
    QCOMPARE(tasks.records(), QStringList{"05.12.20261406200"});
}

QTEST_GUILESS_MAIN(tst_DueCheck)
#include "tst_duecheck.moc"
