// The one-click postponements: counted from the current minute, across
// midnight, the end of a month and the end of the year.
#include "core/reminders/snooze.h"

#include <QTest>

// Registers SnoozeStep with Qt's meta-type system so it can be a QTest data column and be read
// back with QFETCH in target().
Q_DECLARE_METATYPE(SnoozeStep)

class tst_Snooze : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void texts();
    void target_data();
    void target();
};

void tst_Snooze::texts() {
    // The five captions in step order. tst_SnoozeEdit checks the same list on the rescheduling
    // window's buttons, so the two must change together.
    QCOMPARE(snoozeStepTexts(), QStringList({"+5 dk", "+10 dk", "+30 dk", "+1 saat", "Yarın"}));
}

void tst_Snooze::target_data() {
    QTest::addColumn<SnoozeStep>("step");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QDateTime>("expected");
    // Takes day, month and year in the order the rows read them, with seconds defaulting to zero,
    // and builds a QDateTime from them.
    const auto at = [](int d, int m, int y, int h, int min, int s = 0) {
        return QDateTime(QDate(y, m, d), QTime(h, min, s));
    };
    // Seconds are cut off, not rounded: 14:05:47 counts from 14:05, so +5 gives 14:10 and not
    // 14:11.
    QTest::newRow("+5, seconds dropped")
        << SnoozeStep::FiveMinutes << at(5, 12, 2026, 14, 5, 47) << at(5, 12, 2026, 14, 10);
    QTest::newRow("+10") << SnoozeStep::TenMinutes << at(5, 12, 2026, 14, 55)
                         << at(5, 12, 2026, 15, 5);
    QTest::newRow("+30") << SnoozeStep::ThirtyMinutes << at(5, 12, 2026, 9, 45)
                         << at(5, 12, 2026, 10, 15);
    QTest::newRow("+1 hour") << SnoozeStep::OneHour << at(5, 12, 2026, 9, 45)
                             << at(5, 12, 2026, 10, 45);
    // Tomorrow keeps the hour and minute but drops the seconds, so 09:45:30 on the 5th becomes
    // 09:45 on the 6th.
    QTest::newRow("tomorrow") << SnoozeStep::Tomorrow << at(5, 12, 2026, 9, 45, 30)
                              << at(6, 12, 2026, 9, 45);
    QTest::newRow("+5 across midnight")
        << SnoozeStep::FiveMinutes << at(5, 12, 2026, 23, 58, 59) << at(6, 12, 2026, 0, 3);
    QTest::newRow("+30 across midnight")
        << SnoozeStep::ThirtyMinutes << at(5, 12, 2026, 23, 40) << at(6, 12, 2026, 0, 10);
    QTest::newRow("+1 hour across a month end")
        << SnoozeStep::OneHour << at(30, 11, 2026, 23, 30) << at(1, 12, 2026, 0, 30);
    QTest::newRow("tomorrow across a month end")
        << SnoozeStep::Tomorrow << at(28, 2, 2027, 8, 0) << at(1, 3, 2027, 8, 0);
    // 2028 is a leap year, so the day after 28 February is the 29th, while in 2027 (the row above)
    // it is 1 March.
    QTest::newRow("tomorrow on 28 February of a leap year")
        << SnoozeStep::Tomorrow << at(28, 2, 2028, 8, 0) << at(29, 2, 2028, 8, 0);
    QTest::newRow("+10 across the year end")
        << SnoozeStep::TenMinutes << at(31, 12, 2026, 23, 55) << at(1, 1, 2027, 0, 5);
    QTest::newRow("tomorrow across the year end")
        << SnoozeStep::Tomorrow << at(31, 12, 2026, 23, 59) << at(1, 1, 2027, 23, 59);
}

void tst_Snooze::target() {
    QFETCH(SnoozeStep, step);
    QFETCH(QDateTime, now);
    QFETCH(QDateTime, expected);
    // The result has a separate date and time, so each is compared on its own instead of comparing
    // whole QDateTime values.
    const WallTime got = snoozeTarget(step, now);
    QCOMPARE(got.date, expected.date());
    QCOMPARE(got.time, expected.time());
}

QTEST_GUILESS_MAIN(tst_Snooze)
#include "tst_snooze.moc"
