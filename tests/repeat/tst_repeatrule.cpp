// The next occurrence of each repeat rule: across month ends, leap years,
// weekends, the end of the year and changes of summer time.
#include "core/repeat/repeatrule.h"

#include <QTest>

// Registering the enum lets addColumn<RepeatKind> and QFETCH store it in test data.
Q_DECLARE_METATYPE(RepeatKind)

class tst_RepeatRule : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The texts must match exactly and keep their order, which is the order of the boxes' indices.
    void texts();
    void next_data();
    void next();
    void seriesKeepsItsDay_data();
    void seriesKeepsItsDay();
    void summerTime_data();
    void summerTime();
    void noRuleNoOccurrence();
};

namespace {

// Parses "dd.MM.yyyy HH:mm". Every row of the tables below uses this form.
QDateTime at(const char* text) {
    return QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("dd.MM.yyyy HH:mm"));
}

WallTime wall(const char* text) {
    return WallTime::of(at(text));
}

// A missing occurrence prints as "none", so each row compares plain strings and a failure shows
// both values in the expected columns' form.
QString shown(const std::optional<WallTime>& w) {
    if (!w)
        return QStringLiteral("none");
    return w->date.toString(QStringLiteral("dd.MM.yyyy ")) +
           w->time.toString(QStringLiteral("HH:mm"));
}

} // namespace

void tst_RepeatRule::texts() {
    QCOMPARE(repeatKindTexts(), QStringList({"Yok", "Her gün", "Hafta içi her gün", "Her hafta",
                                             "Her ay", "Her yıl"}));
    QCOMPARE(repeatKindFromText(u"Her yıl"), std::optional(RepeatKind::Yearly));
    // Matching is case-sensitive: the lowercase text gives no kind.
    QCOMPARE(repeatKindFromText(u"her yıl"), std::nullopt);
    QCOMPARE(repeatKindText(RepeatKind::Weekdays), QStringLiteral("Hafta içi her gün"));
}

void tst_RepeatRule::next_data() {
    QTest::addColumn<RepeatKind>("kind");
    QTest::addColumn<QString>("anchor");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("expected");
    // "after" is the raised occurrence, or the moment it was raised late.
    QTest::newRow("daily") << RepeatKind::Daily << "05.12.2026 09:00"
                           << "05.12.2026 09:00"
                           << "06.12.2026 09:00";
    QTest::newRow("daily, month end") << RepeatKind::Daily << "01.01.2026 08:15"
                                      << "31.01.2026 08:15"
                                      << "01.02.2026 08:15";
    QTest::newRow("daily, year end") << RepeatKind::Daily << "01.01.2026 23:59"
                                     << "31.12.2026 23:59"
                                     << "01.01.2027 23:59";
    QTest::newRow("daily, raised three days late") << RepeatKind::Daily << "01.12.2026 09:00"
                                                   << "08.12.2026 11:40"
                                                   << "09.12.2026 09:00";
    QTest::newRow("daily, late the same morning") << RepeatKind::Daily << "01.12.2026 09:00"
                                                  << "08.12.2026 08:59"
                                                  << "08.12.2026 09:00";
    QTest::newRow("weekdays, Friday to Monday") << RepeatKind::Weekdays << "04.12.2026 07:30"
                                                << "04.12.2026 07:30"
                                                << "07.12.2026 07:30";
    QTest::newRow("weekdays, Monday to Tuesday") << RepeatKind::Weekdays << "07.12.2026 07:30"
                                                 << "07.12.2026 07:30"
                                                 << "08.12.2026 07:30";
    // Saturday 05.12.2026 is not returned even though it is the anchor; the first weekday after it
    // is Monday 07.12.
    QTest::newRow("weekdays, set on a Saturday") << RepeatKind::Weekdays << "05.12.2026 07:30"
                                                 << "05.12.2026 07:30"
                                                 << "07.12.2026 07:30";
    QTest::newRow("weekdays, year end on a Thursday") << RepeatKind::Weekdays << "01.12.2026 07:30"
                                                      << "31.12.2026 07:30"
                                                      << "01.01.2027 07:30";
    QTest::newRow("weekly") << RepeatKind::Weekly << "03.12.2026 14:00"
                            << "03.12.2026 14:00"
                            << "10.12.2026 14:00";
    QTest::newRow("weekly, across the year") << RepeatKind::Weekly << "03.12.2026 14:00"
                                             << "31.12.2026 14:00"
                                             << "07.01.2027 14:00";
    // Anchored on Thursday 03.12, raised on Friday 11.12 at 10:00: Thursday 10.12 is already past,
    // so the result is 17.12.
    QTest::newRow("weekly, raised late") << RepeatKind::Weekly << "03.12.2026 14:00"
                                         << "11.12.2026 10:00"
                                         << "17.12.2026 14:00";
    QTest::newRow("monthly") << RepeatKind::Monthly << "15.01.2026 10:00"
                             << "15.01.2026 10:00"
                             << "15.02.2026 10:00";
    QTest::newRow("monthly 31st into February") << RepeatKind::Monthly << "31.01.2026 10:00"
                                                << "31.01.2026 10:00"
                                                << "28.02.2026 10:00";
    QTest::newRow("monthly 31st into a leap February") << RepeatKind::Monthly << "31.01.2028 10:00"
                                                       << "31.01.2028 10:00"
                                                       << "29.02.2028 10:00";
    QTest::newRow("monthly 31st into April") << RepeatKind::Monthly << "31.01.2026 10:00"
                                             << "31.03.2026 10:00"
                                             << "30.04.2026 10:00";
    // An anchor on the 30th is clamped to February's 28 days in 2027, like an anchor on the 31st.
    QTest::newRow("monthly 30th into February") << RepeatKind::Monthly << "30.11.2026 10:00"
                                                << "30.01.2027 10:00"
                                                << "28.02.2027 10:00";
    QTest::newRow("monthly, year end") << RepeatKind::Monthly << "31.10.2026 10:00"
                                       << "31.12.2026 10:00"
                                       << "31.01.2027 10:00";
    QTest::newRow("yearly") << RepeatKind::Yearly << "12.05.2026 08:00"
                            << "12.05.2026 08:00"
                            << "12.05.2027 08:00";
    QTest::newRow("yearly 29 February, common year") << RepeatKind::Yearly << "29.02.2028 08:00"
                                                     << "29.02.2028 08:00"
                                                     << "28.02.2029 08:00";
    // The day is taken from the anchor and not from "after": from 28.02.2031 the leap year 2032
    // gets 29.02 again.
    QTest::newRow("yearly 29 February, back to a leap year")
        << RepeatKind::Yearly << "29.02.2028 08:00"
        << "28.02.2031 08:00"
        << "29.02.2032 08:00";
    QTest::newRow("yearly, 31 December") << RepeatKind::Yearly << "31.12.2026 23:59"
                                         << "31.12.2026 23:59"
                                         << "31.12.2027 23:59";
}

// These rows pass a default-constructed QTimeZone. Only summerTime passes a named zone.
void tst_RepeatRule::next() {
    QFETCH(RepeatKind, kind);
    QFETCH(QString, anchor);
    QFETCH(QString, after);
    QFETCH(QString, expected);
    const QDateTime a = at(qPrintable(anchor));
    const RepeatRule rule{kind, a.date(), a.time()};
    QCOMPARE(shown(nextOccurrence(rule, wall(qPrintable(after)), QTimeZone())), expected);
}

// Each result becomes the next "after". A rule that took its day from the previous result would
// stay on the 28th. The expected series shows the anchor's day coming back: 28.02, then 31.03,
// 30.04 and 31.05.
void tst_RepeatRule::seriesKeepsItsDay_data() {
    QTest::addColumn<RepeatKind>("kind");
    QTest::addColumn<QString>("anchor");
    QTest::addColumn<QStringList>("series");
    QTest::newRow("31st of every month") << RepeatKind::Monthly << "31.01.2027 09:00"
                                         << QStringList{"28.02.2027 09:00", "31.03.2027 09:00",
                                                        "30.04.2027 09:00", "31.05.2027 09:00"};
    QTest::newRow("29 February every year") << RepeatKind::Yearly << "29.02.2028 07:00"
                                            << QStringList{"28.02.2029 07:00", "28.02.2030 07:00",
                                                           "28.02.2031 07:00", "29.02.2032 07:00"};
    // Thursday 10.12.2026 steps to Friday 11.12, then skips the weekend to Monday 14.12 and
    // Tuesday 15.12.
    QTest::newRow("weekdays over a weekend")
        << RepeatKind::Weekdays << "10.12.2026 18:00"
        << QStringList{"11.12.2026 18:00", "14.12.2026 18:00", "15.12.2026 18:00"};
}

void tst_RepeatRule::seriesKeepsItsDay() {
    QFETCH(RepeatKind, kind);
    QFETCH(QString, anchor);
    QFETCH(QStringList, series);
    const QDateTime a = at(qPrintable(anchor));
    const RepeatRule rule{kind, a.date(), a.time()};
    WallTime current = WallTime::of(a);
    QStringList got;
    for (int i = 0; i < series.size(); ++i) {
        const std::optional<WallTime> next = nextOccurrence(rule, current, QTimeZone());
        // The test stops at the first missing occurrence, before *next is dereferenced.
        QVERIFY(next);
        got << shown(next);
        current = *next;
    }
    QCOMPARE(got, series);
}

// The summer time rows show that the rule keeps its wall-clock time. 02:30, which the clocks skip
// on 29.03, falls one hour later at 03:30, and the day after returns to 02:30. 02:30, which occurs
// twice on 25.10, gives 26.10 as the next occurrence rather than the second 02:30 of the same day.
void tst_RepeatRule::summerTime_data() {
    QTest::addColumn<RepeatKind>("kind");
    QTest::addColumn<QString>("anchor");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("expected");
    // Central Europe: 29.03.2026 02:00 -> 03:00, 25.10.2026 03:00 -> 02:00.
    QTest::newRow("daily 09:00 keeps 09:00 into summer time")
        << RepeatKind::Daily << "01.03.2026 09:00"
        << "28.03.2026 09:00"
        << "29.03.2026 09:00";
    QTest::newRow("daily 09:00 keeps 09:00 out of summer time")
        << RepeatKind::Daily << "01.10.2026 09:00"
        << "24.10.2026 09:00"
        << "25.10.2026 09:00";
    QTest::newRow("02:30 skipped by the clocks comes at 03:30")
        << RepeatKind::Daily << "01.03.2026 02:30"
        << "28.03.2026 02:30"
        << "29.03.2026 03:30";
    QTest::newRow("and back to 02:30 the day after") << RepeatKind::Daily << "01.03.2026 02:30"
                                                     << "29.03.2026 03:30"
                                                     << "30.03.2026 02:30";
    QTest::newRow("02:30 that comes twice falls due once")
        << RepeatKind::Daily << "01.10.2026 02:30"
        << "25.10.2026 02:30"
        << "26.10.2026 02:30";
    QTest::newRow("weekly across the change") << RepeatKind::Weekly << "22.03.2026 08:00"
                                              << "22.03.2026 08:00"
                                              << "29.03.2026 08:00";
}

void tst_RepeatRule::summerTime() {
    QFETCH(RepeatKind, kind);
    QFETCH(QString, anchor);
    QFETCH(QString, after);
    QFETCH(QString, expected);
    const QTimeZone berlin("Europe/Berlin");
    // Systems without time zone data skip the test instead of failing it.
    if (!berlin.isValid())
        QSKIP("no time zone data");
    const QDateTime a = at(qPrintable(anchor));
    const RepeatRule rule{kind, a.date(), a.time()};
    QCOMPARE(shown(nextOccurrence(rule, wall(qPrintable(after)), berlin)), expected);
}

// A default rule and a rule with an invalid anchor date both yield no occurrence.
void tst_RepeatRule::noRuleNoOccurrence() {
    const WallTime now = wall("05.12.2026 09:00");
    QCOMPARE(nextOccurrence(RepeatRule{}, now, QTimeZone()), std::nullopt);
    QCOMPARE(nextOccurrence(RepeatRule{RepeatKind::Daily, QDate(), QTime(9, 0)}, now, QTimeZone()),
             std::nullopt);
}

// Only QCoreApplication is created here, because these tests open no windows.
QTEST_GUILESS_MAIN(tst_RepeatRule)
#include "tst_repeatrule.moc"
