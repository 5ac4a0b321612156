// Loading the task file from its bytes takes a shortcut for the lines the
// program wrote itself; whatever the file holds, the result must be exactly
// that of loading its decoded lines one by one.
#include "core/store/codepage.h"
#include "core/store/taskloading.h"
#include "core/store/taskstore.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

// Every load in this file is judged against this one fixed moment, so both loaders compute past
// marks from the same now and their results can be compared.
const QDateTime kNow(QDate(2026, 12, 5), QTime(14, 5, 20));

// Holds what one load produces that the two paths must agree on, reduced to plain values so that
// QCOMPARE can show any difference.
struct Outcome {
    QStringList shown; // display entry, record and date of every entry
    bool anyPast = false;
    // Counts the calls to the failure handler during one load.
    int badDates = 0;
};

// Runs one of the two loaders on the given bytes. Each entry becomes one string of display text,
// record and ISO record date joined by '|', so a difference in any of the three fields, or in the
// order of entries, makes the lists differ.
Outcome outcome(LoadedTasks (*load)(const QByteArray&, int&), const QByteArray& file) {
    Outcome o;
    // The loader writes its failure count straight into the outcome through the reference
    // parameter.
    LoadedTasks loaded = load(file, o.badDates);
    for (const PendingEntry& e : loaded.entries)
        o.shown << e.display() + QLatin1Char('|') + e.record() + QLatin1Char('|') +
                       e.recordDate().toString(Qt::ISODate);
    o.anyPast = loaded.anyPast;
    return o;
}

// The path under test: the raw bytes go to loadTaskFile, which may take its shortcut for lines the
// program wrote itself.
LoadedTasks fromBytes(const QByteArray& file, int& badDates) {
    return loadTaskFile(file, kNow, [&badDates](const Failure&) { ++badDates; });
}

// The reference path: decode with decode1254, split into lines, then load them one by one through
// loadTaskLines, counting failures the same way as fromBytes.
LoadedTasks fromLines(const QByteArray& file, int& badDates) {
    return loadTaskLines(splitLines(decode1254(file)), kNow,
                         [&badDates](const Failure&) { ++badDates; });
}

} // namespace

class tst_TaskFileLoading : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void bytesLoadAsDecodedLines_data();
    void bytesLoadAsDecodedLines();
    void randomFilesLoadAsDecodedLines();
};

// Each row is a file whose bytes test one way the shortcut could part from the line-by-line load.
void tst_TaskFileLoading::bytesLoadAsDecodedLines_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("the program's own lines") << QByteArray(
        "05.12.20261405815\r\n05.12.20261400816\r\n06.12.20260900817\r\n01.01.202700001\r\n");
    // Number fields of one, eight and nine digits and one with a leading zero, so the cut at eight
    // characters is covered.
    QTest::newRow("numbers of every length")
        << QByteArray("05.12.202614050\r\n05.12.2026140512345678\r\n05.12.20261405123456789\r\n"
                      "05.12.202614050815\r\n");
    QTest::newRow("no line end at the end") << QByteArray("05.12.20261405815\r\n07.12.20261000816");
    // Line ends other than CRLF, including a CR before CRLF and a lone CR at the very end, which
    // both paths must split the same way.
    QTest::newRow("LF and bare CR") << QByteArray("05.12.20261405815\n07.12.20261000816\r\r\n\r");
    QTest::newRow("empty lines") << QByteArray("\r\n\r\n05.12.20261405815\r\n\r\n");
    QTest::newRow("dates that are none") << QByteArray(
        "31.02.20261405815\r\n00.00.00000000816\r\n99.99.99999999817\r\n05.13.20261405818\r\n");
    QTest::newRow("times out of range") << QByteArray("05.12.20262599815\r\n05.12.20269999816\r\n");
    QTest::newRow("far years") << QByteArray("01.01.00011200815\r\n31.12.99992359816\r\n");
    QTest::newRow("letters of the code page")
        << QByteArray("05.12.20261405\xfd\xfe\r\n\xdd\xde.12.20261405815\r\n");
    QTest::newRow("spaces and signs") << QByteArray(
        " 05.12.20261405815\r\n05.12.2026 1405815\r\n05.12.2026+1405815\r\n05,12,20261405815\r\n");
    // The explicit length keeps the NUL byte and the bytes after it, which the constructor would
    // otherwise stop at.
    QTest::newRow("NUL and controls") << QByteArray("05.12.2026\x00"
                                                    "1405815\r\n\x01\x02\r\n",
                                                    23);
    QTest::newRow("paths in numbers") << QByteArray("05.12.20261405../x\r\n05.12.20261405/etc\r\n");
}

// Loads the row's file both ways and requires equal entries, an equal past flag and an equal
// failure count.
void tst_TaskFileLoading::bytesLoadAsDecodedLines() {
    QFETCH(QByteArray, file);
    const Outcome bytes = outcome(fromBytes, file);
    const Outcome lines = outcome(fromLines, file);
    QCOMPARE(bytes.shown, lines.shown);
    QCOMPARE(bytes.anyPast, lines.anyPast);
    QCOMPARE(bytes.badDates, lines.badDates);
}

// Checks the same equality on 2000 generated files; the fixed seed builds the same files on every
// run, so a failure can be reproduced.
void tst_TaskFileLoading::randomFilesLoadAsDecodedLines() {
    QRandomGenerator random(1254);
    // Characters written over a line's characters: the dot is listed twice so it is drawn twice as
    // often as each other entry.
    const QByteArray alphabet("0123456789..\r\n \xfd-/");
    for (int round = 0; round < 2000; ++round) {
        QByteArray file;
        // Zero to seven lines, because the upper bound of bounded is exclusive.
        const int lineCount = random.bounded(0, 8);
        // Each line starts as a record: day 01 to 09, month 12 or 10 to 19 (so some months are out
        // of range), year 2026, time 1000 to 2399 (so minutes up to 99) and a number of up to
        // eight digits.
        for (int l = 0; l < lineCount; ++l) {
            // Mostly the shape of a record, with a few characters changed.
            QByteArray line =
                QByteArray("0") + char('1' + random.bounded(0, 9)) + "." +
                (random.bounded(0, 2) ? "12" : "1" + QByteArray::number(random.bounded(0, 10))) +
                ".2026" + QByteArray::number(random.bounded(1000, 2400)) +
                QByteArray::number(random.bounded(0, 100000000));
            // Zero to two positions are overwritten, and the same position may be hit twice.
            for (int c = random.bounded(0, 3); c > 0; --c)
                line[random.bounded(0, int(line.size()))] =
                    alphabet[random.bounded(0, int(alphabet.size()))];
            // About three lines in four end in CRLF, the rest in LF.
            file += line + (random.bounded(0, 4) ? "\r\n" : "\n");
        }
        // One file in three loses its last byte, leaving either a bare CR at the end or a last
        // line with no line end; on an empty file chop does nothing.
        if (random.bounded(0, 3) == 0)
            file.chop(1);
        const Outcome bytes = outcome(fromBytes, file);
        const Outcome lines = outcome(fromLines, file);
        // On a mismatch the file is printed percent-encoded so that its control bytes and high
        // bytes can be read in the log.
        QVERIFY2(bytes.shown == lines.shown && bytes.anyPast == lines.anyPast &&
                     bytes.badDates == lines.badDates,
                 file.toPercentEncoding().constData());
    }
}

// QTEST_GUILESS_MAIN creates a QCoreApplication, so the test runs without a GUI.
QTEST_GUILESS_MAIN(tst_TaskFileLoading)
#include "tst_taskfileloading.moc"
