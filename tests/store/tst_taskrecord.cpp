// Task records of "zamanlar.000": the fields read by character position, the
// date rules, the past mark around the current minute and hour, the list
// entries and the count captions.
#include "core/store/taskloading.h"
#include "core/store/taskrecord.h"

#include <QTest>

class tst_TaskRecord : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void splitsByPosition_data();
    void splitsByPosition();
    void readsDates_data();
    void readsDates();
    void pastMark_data();
    void pastMark();
    void entries_data();
    void entries();
    void readsTaskNumbers_data();
    void readsTaskNumbers();
    void safeTaskNumber_data();
    void safeTaskNumber();
    void countCaptions_data();
    void countCaptions();
    void loadingMarksEveryPastLine();
    void loadingReportsLinesThatAreNoDate();
};

// splitTaskLine cuts by position: characters 0 to 9 are the date, 10 to 13 the time (hour, then
// minute), and from 14 on the number, of which at most eight characters are kept and trimmed of
// blanks.
void tst_TaskRecord::splitsByPosition_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("hour");
    QTest::addColumn<QString>("minute");
    QTest::addColumn<QString>("number");

    QTest::newRow("full") << "05.12.20261430815"
                          << "05.12.2026"
                          << "1430"
                          << "14"
                          << "30"
                          << "815";
    QTest::newRow("number of one digit") << "05.12.202614307"
                                         << "05.12.2026"
                                         << "1430"
                                         << "14"
                                         << "30"
                                         << "7";
    QTest::newRow("number of eight digits") << "01.01.2027000099999998"
                                            << "01.01.2027"
                                            << "0000"
                                            << "00"
                                            << "00"
                                            << "99999998";
    // Characters after the eighth of the number are dropped, so 123456789 keeps 12345678.
    QTest::newRow("ninth character ignored") << "01.01.20272359123456789"
                                             << "01.01.2027"
                                             << "2359"
                                             << "23"
                                             << "59"
                                             << "12345678";
    // Blanks around the number are trimmed: " 815 " gives "815".
    QTest::newRow("number with blanks") << "05.12.20261430 815 "
                                        << "05.12.2026"
                                        << "1430"
                                        << "14"
                                        << "30"
                                        << "815";
    // Slashes and dashes in the date are turned into dots, so each of these rows gives the same
    // dotted date.
    QTest::newRow("slashes") << "05/12/20261430815"
                             << "05.12.2026"
                             << "1430"
                             << "14"
                             << "30"
                             << "815";
    QTest::newRow("dashes") << "05-12-20261430815"
                            << "05.12.2026"
                            << "1430"
                            << "14"
                            << "30"
                            << "815";
    QTest::newRow("mixed separators") << "05/12-20261430815"
                                      << "05.12.2026"
                                      << "1430"
                                      << "14"
                                      << "30"
                                      << "815";
    // Only the date is trimmed. " 5/12/2026" loses its leading blank, but the time keeps " 930",
    // so the hour reads " 9".
    QTest::newRow("slashes with blanks") << " 5/12/2026 930815"
                                         << "5.12.2026"
                                         << " 930"
                                         << " 9"
                                         << "30"
                                         << "815";
    QTest::newRow("dashes with blanks") << "5-1-2026  0930815"
                                        << "5.1.2026"
                                        << "0930"
                                        << "09"
                                        << "30"
                                        << "815";
    // The ten date characters "5.1.26 -  " have the dash turned into a dot and are then trimmed,
    // leaving "5.1.26 ."; the row "separator left in" shows this text is no date.
    QTest::newRow("short date with blank around dash") << "5.1.26 -  0930815"
                                                       << "5.1.26 ."
                                                       << "0930"
                                                       << "09"
                                                       << "30"
                                                       << "815";
    // Hour and minute keep their blanks, " 5" and " 7", so callers receive them untrimmed.
    QTest::newRow("hour and minute untrimmed") << "05.12.2026 5 7815"
                                               << "05.12.2026"
                                               << " 5 7"
                                               << " 5"
                                               << " 7"
                                               << "815";

    // Lines shorter than a record: the missing characters give empty fields.
    const QString full = QStringLiteral("05.12.20261430");
    // For lines of 0 to 14 characters, each field holds what reaches its position; e.g. length 12
    // gives date "05.12.2026", time "14", hour "14", an empty minute and no number.
    for (int length = 0; length <= 14; ++length) {
        const QString line = full.left(length);
        // The max keeps the length from going negative on lines under ten characters, where the
        // time is then empty.
        const QString time = full.mid(10, std::max(0, length - 10));
        QTest::addRow("short line of %d", length) << line << full.left(std::min(length, 10)) << time
                                                  << time.left(2) << time.mid(2) << QString();
    }
}

void tst_TaskRecord::splitsByPosition() {
    QFETCH(QString, line);
    const TaskLine t = splitTaskLine(line);
    QTEST(t.dateText, "date");
    QTEST(t.timeText, "time");
    QTEST(t.hourText, "hour");
    QTEST(t.minuteText, "minute");
    QTEST(t.numberText, "number");
}

// Rows for dateFromText: day.month.year with one- or two-digit day and month and blanks around
// allowed; two-digit years 00 to 29 fall in the 2000s and 30 to 99 in the 1900s; impossible days,
// wrong lengths, signs and letters give no date.
void tst_TaskRecord::readsDates_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date"); // invalid: no date

    QTest::newRow("record date") << "05.12.2026" << QDate(2026, 12, 5);
    QTest::newRow("one-digit day and month") << "5.1.2026" << QDate(2026, 1, 5);
    QTest::newRow("leap day") << "29.02.2028" << QDate(2028, 2, 29);
    QTest::newRow("blanks around") << " 05.12.2026 " << QDate(2026, 12, 5);
    QTest::newRow("31.02.2026") << "31.02.2026" << QDate();
    QTest::newRow("29.02.2026") << "29.02.2026" << QDate();
    QTest::newRow("00.00.0000") << "00.00.0000" << QDate();
    QTest::newRow("99.99.9999") << "99.99.9999" << QDate();
    QTest::newRow("month 13") << "01.13.2026" << QDate();
    QTest::newRow("last day of the calendar") << "31.12.9999" << QDate(9999, 12, 31);
    QTest::newRow("two-digit year 26") << "05.12.26" << QDate(2026, 12, 5);
    QTest::newRow("two-digit year 00") << "01.01.00" << QDate(2000, 1, 1);
    QTest::newRow("two-digit year 29") << "05.12.29" << QDate(2029, 12, 5);
    // 30 is the first two-digit year placed in the 1900s: 29 gives 2029, but 30 gives 1930.
    QTest::newRow("two-digit year 30") << "05.12.30" << QDate(1930, 12, 5);
    QTest::newRow("two-digit year 99") << "05.12.99" << QDate(1999, 12, 5);
    QTest::newRow("three-digit year") << "05.12.202" << QDate();
    QTest::newRow("five-digit year") << "05.12.20261" << QDate();
    // A four-digit year written as 0099 is rejected, not read as year 99.
    QTest::newRow("year before 100") << "05.12.0099" << QDate();
    QTest::newRow("empty") << "" << QDate();
    QTest::newRow("blanks") << "          " << QDate();
    QTest::newRow("letters") << "abcdefghij" << QDate();
    QTest::newRow("day and month only") << "05.12" << QDate();
    QTest::newRow("empty month") << "05..2026" << QDate();
    QTest::newRow("signed day") << "+5.12.2026" << QDate();
    QTest::newRow("letter in year") << "05.12.2O26" << QDate();
    QTest::newRow("four dots") << "05.12.20.26" << QDate();
    QTest::newRow("separator left in") << "05.12.26 ." << QDate();
}

// Whether a date was read must match the validity of the row's date, and a date that was read must
// be equal to it.
void tst_TaskRecord::readsDates() {
    QFETCH(QString, text);
    QFETCH(QDate, date);
    const std::optional<QDate> read = dateFromText(text);
    QCOMPARE(read.has_value(), date.isValid());
    if (read)
        QCOMPARE(*read, date);
}

// isPastTask works to the minute: a task earlier than the current minute is past, a task in the
// current minute is not, and the seconds of now play no part, so 14:05 seen at 14:05:59 is not
// past.
void tst_TaskRecord::pastMark_data() {
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QDate>("taskDate");
    QTest::addColumn<QString>("hour");
    QTest::addColumn<QString>("minute");
    QTest::addColumn<bool>("past");

    const QDate today(2026, 12, 5);
    const QDateTime at1405(today, QTime(14, 5, 20));
    QTest::newRow("yesterday") << at1405 << today.addDays(-1) << "23"
                               << "59" << true;
    QTest::newRow("last year") << at1405 << QDate(2025, 12, 31) << "23"
                               << "59" << true;
    QTest::newRow("this minute") << at1405 << today << "14"
                                 << "05" << false;
    QTest::newRow("this minute, last second") << QDateTime(today, QTime(14, 5, 59)) << today << "14"
                                              << "05" << false;
    QTest::newRow("one minute earlier") << at1405 << today << "14"
                                        << "04" << true;
    QTest::newRow("one minute later") << at1405 << today << "14"
                                      << "06" << false;
    QTest::newRow("14:05 vs 13:50") << at1405 << today << "13"
                                    << "50" << true;
    QTest::newRow("14:05 vs 15:00") << at1405 << today << "15"
                                    << "00" << false;
    QTest::newRow("tomorrow 00:00") << at1405 << today.addDays(1) << "00"
                                    << "00" << false;
    // The comparison carries over hour and day boundaries: 14:59 at 15:00 and 23:59 seen at 00:00
    // of the next day are both past.
    QTest::newRow("14:59 seen at 15:00") << QDateTime(today, QTime(15, 0, 0)) << today << "14"
                                         << "59" << true;
    QTest::newRow("23:59 seen at 00:00 of the next day")
        << QDateTime(today.addDays(1), QTime(0, 0, 0)) << today << "23"
        << "59" << true;
    QTest::newRow("midnight at midnight") << QDateTime(today, QTime(0, 0, 0)) << today << "00"
                                          << "00" << false;
    // A hour text with a leading blank still compares as an hour, so " 9":"30" is before 14:05 and
    // past.
    QTest::newRow("hour with a leading blank") << at1405 << today << " 9"
                                               << "30" << true;
    QTest::newRow("minute with a trailing letter") << at1405 << today << "14"
                                                   << "4x" << true;
    // An hour text without a number counts as hour 0.
    QTest::newRow("non-numeric hour at 14:05") << at1405 << today << "ab"
                                               << "59" << true;
    // At 00:05 an unreadable hour is hour 0, so minute 10 is later than now and minute 04 is
    // earlier.
    QTest::newRow("non-numeric hour at 00:05, later minute")
        << QDateTime(today, QTime(0, 5, 0)) << today << "ab"
        << "10" << false;
    QTest::newRow("non-numeric hour at 00:05, earlier minute")
        << QDateTime(today, QTime(0, 5, 0)) << today << "ab"
        << "04" << true;
    // Empty hour and minute at 00:00 give the current minute, so the task is not past.
    QTest::newRow("empty hour and minute at 00:00")
        << QDateTime(today, QTime(0, 0, 0)) << today << ""
        << "" << false;
    // A later date is not past, even with unreadable time texts.
    QTest::newRow("non-numeric hour of tomorrow") << at1405 << today.addDays(1) << "ab"
                                                  << "cd" << false;
}

void tst_TaskRecord::pastMark() {
    QFETCH(QDateTime, now);
    QFETCH(QDate, taskDate);
    QFETCH(QString, hour);
    QFETCH(QString, minute);
    QTEST(isPastTask(taskDate, hour, minute, now), "past");
}

// The display is "date - hh:mm", the past form adds " (Geçmiş !)", and the record joins date,
// hour, minute and number with no separator.
void tst_TaskRecord::entries_data() {
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("hour");
    QTest::addColumn<QString>("minute");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("pastDisplay");
    QTest::addColumn<QString>("record");

    QTest::newRow("example") << "05.12.2026"
                             << "14"
                             << "30"
                             << "815"
                             << "05.12.2026 - 14:30"
                             << "05.12.2026 - 14:30 (Geçmiş !)"
                             << "05.12.20261430815";
    QTest::newRow("one-digit number") << "05.12.2026"
                                      << "14"
                                      << "30"
                                      << "7"
                                      << "05.12.2026 - 14:30"
                                      << "05.12.2026 - 14:30 (Geçmiş !)"
                                      << "05.12.202614307";
    QTest::newRow("midnight") << "01.01.2027"
                              << "00"
                              << "00"
                              << "99999998"
                              << "01.01.2027 - 00:00"
                              << "01.01.2027 - 00:00 (Geçmiş !)"
                              << "01.01.2027000099999998";
}

void tst_TaskRecord::entries() {
    QFETCH(QString, date);
    QFETCH(QString, hour);
    QFETCH(QString, minute);
    QFETCH(QString, number);
    QTEST(displayEntry(date, hour, minute), "display");
    QTEST(displayEntry(date, hour, minute, true), "pastDisplay");
    QFETCH(QString, record);
    QCOMPARE(recordEntry(date, hour, minute, number), record);
    // The record reads back into the fields it was made of.
    const TaskLine t = splitTaskLine(record);
    QCOMPARE(t.dateText, date);
    QCOMPARE(t.hourText, hour);
    QCOMPARE(t.minuteText, minute);
    QCOMPARE(t.numberText, number);
    // taskNumberOf must return the same number from the record that splitTaskLine does.
    QCOMPARE(taskNumberOf(record), number);
}

// Rows for taskNumberOf, which reads the number from position 14 onward with the same cut and
// trimming as splitTaskLine.
void tst_TaskRecord::readsTaskNumbers_data() {
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("number");

    QTest::newRow("three digits") << "05.12.20261430815"
                                  << "815";
    QTest::newRow("one digit") << "05.12.202614307"
                               << "7";
    QTest::newRow("eight digits") << "05.12.2026143099999998"
                                  << "99999998";
    QTest::newRow("ninth ignored") << "05.12.20261430123456789"
                                   << "12345678";
    QTest::newRow("blanks trimmed") << "05.12.20261430 815 "
                                    << "815";
    QTest::newRow("no number") << "05.12.20261430"
                               << "";
    QTest::newRow("short line") << "05.12"
                                << "";
    // taskNumberOf returns a non-digit number as it stands; rejecting it is left to
    // isSafeTaskNumber.
    QTest::newRow("path in place of a number") << "05.12.20261430../../x"
                                               << "../../x";
}

void tst_TaskRecord::readsTaskNumbers() {
    QFETCH(QString, record);
    QTEST(taskNumberOf(record), "number");
}

// The rows expect plain ASCII digit strings of one to eight characters to be accepted, and nine
// digits, empty text, signs, blanks, line breaks, path text and digits of other scripts to be
// rejected.
void tst_TaskRecord::safeTaskNumber_data() {
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("safe");

    QTest::newRow("1") << "1" << true;
    QTest::newRow("815") << "815" << true;
    QTest::newRow("99999998") << "99999998" << true;
    QTest::newRow("123456789") << "123456789" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("../x") << "../x" << false;
    QTest::newRow("..") << ".." << false;
    QTest::newRow("/etc/passwd") << "/etc/passwd" << false;
    QTest::newRow("..\\") << "..\\" << false;
    QTest::newRow("12a") << "12a" << false;
    QTest::newRow("-5") << "-5" << false;
    QTest::newRow("+5") << "+5" << false;
    QTest::newRow(" 5") << " 5" << false;
    QTest::newRow("5 ") << "5 " << false;
    QTest::newRow("line break") << "5\n" << false;
    // Digits of other scripts count as numbers in Unicode but are rejected here like any other
    // non-ASCII text.
    QTest::newRow("Arabic-Indic digits") << QStringLiteral("\u0661\u0662") << false;
    QTest::newRow("full-width digits") << QStringLiteral("\uFF11\uFF12") << false;
}

void tst_TaskRecord::safeTaskNumber() {
    QFETCH(QString, number);
    QTEST(isSafeTaskNumber(number), "safe");
}

// Only count 0 has its own recorded caption; the waiting caption shows the count even for 0, and
// neither caption changes form for 1.
void tst_TaskRecord::countCaptions_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("recorded");
    QTest::addColumn<QString>("waiting");

    QTest::newRow("0") << 0 << "Görev kaydı yapılmadı."
                       << "0 Görev bekliyor";
    QTest::newRow("1") << 1 << "1 görev kayıtlı."
                       << "1 Görev bekliyor";
    QTest::newRow("3") << 3 << "3 görev kayıtlı."
                       << "3 Görev bekliyor";
    QTest::newRow("1000") << 1000 << "1000 görev kayıtlı."
                          << "1000 Görev bekliyor";
}

void tst_TaskRecord::countCaptions() {
    QFETCH(int, count);
    QTEST(countCaptionRecorded(count), "recorded");
    QTEST(countCaptionWaiting(count), "waiting");
}

// Lines with different separators and a path-shaped number all load without failure and keep their
// order; only the line before now carries the past mark.
void tst_TaskRecord::loadingMarksEveryPastLine() {
    const QDateTime now(QDate(2026, 12, 5), QTime(14, 5, 20));
    const QStringList lines{
        QStringLiteral("04.12.20262359815"),     // yesterday
        QStringLiteral("05/12/20261405816"),     // this minute, slashes
        QStringLiteral("05.12.20261430../../x"), // a path in place of the number
        QStringLiteral("06-12-20260000817"),     // tomorrow, dashes
    };
    int badDates = 0;
    // The handler counts failures; none is expected because every date in these lines can be read.
    const LoadedTasks loaded = loadTaskLines(lines, now, [&](const Failure&) { ++badDates; });
    QCOMPARE(badDates, 0);
    // The first line is past although the last one is not.
    QVERIFY(loaded.anyPast);
    // Records are rebuilt from the split fields, so lines with slashes or dashes come back with
    // dots.
    QCOMPARE(loaded.entries.size(), 4);
    const QStringList display{
        QStringLiteral("04.12.2026 - 23:59 (Geçmiş !)"), QStringLiteral("05.12.2026 - 14:05"),
        QStringLiteral("05.12.2026 - 14:30"), QStringLiteral("06.12.2026 - 00:00")};
    const QStringList records{
        QStringLiteral("04.12.20262359815"), QStringLiteral("05.12.20261405816"),
        QStringLiteral("05.12.20261430../../x"), QStringLiteral("06.12.20260000817")};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(loaded.entries[i].display(), display[i]);
        QCOMPARE(loaded.entries[i].record(), records[i]);
    }

    // anyPast is false when no line is past, and also for an empty list.
    const LoadedTasks future =
        loadTaskLines({QStringLiteral("06.12.20260000817")}, now, [](const Failure&) {});
    QVERIFY(!future.anyPast);
    QVERIFY(!loadTaskLines({}, now, [](const Failure&) {}).anyPast);
}

// Each line whose date cannot be read is reported through the handler with code 13 and still
// yields an entry: four lines give three reports and four entries.
void tst_TaskRecord::loadingReportsLinesThatAreNoDate() {
    const QDateTime now(QDate(2026, 12, 5), QTime(14, 5, 20));
    QList<int> codes;
    const LoadedTasks loaded =
        loadTaskLines({QStringLiteral("31.02.20261430815"), QStringLiteral("gibberish"), QString(),
                       QStringLiteral("04.12.20262359816")},
                      now, [&](const Failure& f) { codes.append(f.number()); });
    // The empty line is reported too, so empty lines are not skipped.
    QCOMPARE(codes, QList<int>({13, 13, 13}));
    QCOMPARE(loaded.entries.size(), 4);

    // A handler that throws stops the loading at the first such line.
    int reported = 0;
    // The Failure thrown by the handler leaves loadTaskLines, so the second line is never reached
    // and reported stays at one.
    QVERIFY_THROWS_EXCEPTION(Failure, loadTaskLines({QStringLiteral("x"), QStringLiteral("y")}, now,
                                                    [&](const Failure& f) {
                                                        ++reported;
                                                        throw f;
                                                    }));
    QCOMPARE(reported, 1);
}

QTEST_GUILESS_MAIN(tst_TaskRecord)
#include "tst_taskrecord.moc"
