// The side file "zamanlar.tkr": its lines, damaged and hand-edited lines
// skipped one by one and reported once, and the book of rules that writes it
// whole and prepares a repeating task's next occurrence.
#include "core/common/failure.h"
#include "core/repeat/repeatbook.h"
#include "core/repeat/repeatfile.h"
#include "core/store/codepage.h"
#include "core/store/taskstore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Tests the side file zamanlar.tkr, whose lines have the form number;kind;date;time, and the
// RepeatBook that keeps its rules. formatRepeatFile and readRepeatFile convert between rules and
// bytes; the reader skips each damaged line, counts it, and keeps the first one as a problem. Each
// book test builds a Folder, edits or reads the side file directly, and drives the book through
// the Folder's TaskStore. The book rewrites the whole file on every change, reports a damaged
// content only once, and writes a task's next occurrence. When a write fails, the tests expect a
// Failure and check that the book and folder are unchanged.
class tst_RepeatFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void writesWhatItReads();
    void damagedLines_data();
    void damagedLines();
    void bookReportsADamagedFileOnce();
    void bookWritesTheFileWhole();
    void nextOccurrenceWritesNoteAndRuleFirst();
    void nextOccurrenceOfATaskThatDoesNotRepeat();
    void unwritableSideFileChangesNothing();
};

namespace {

// Arguments go day, month, year, the same order as the file's dates, so rule(Monthly, 31, 1, 2026,
// 9, 30) formats as "31.01.2026;09:30".
RepeatRule rule(RepeatKind kind, int d, int m, int y, int h, int min) {
    return RepeatRule{kind, QDate(y, m, d), QTime(h, min)};
}

// dir is declared before store, so it is built first and its path exists when store is given that
// path with a trailing slash.
struct Folder {
    Folder() : store(dir.path() + "/") { store.prepareFolder(); }
    // Replaces the side file's bytes. A failing QVERIFY here returns only from this helper, not
    // from the calling test.
    void write(const QByteArray& bytes) {
        QFile file(dir.path() + "/zamanlar.tkr");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Returns "<missing>" when the file cannot be opened, so a missing file never equals an
    // expected empty file.
    QByteArray bytes() const {
        QFile file(dir.path() + "/zamanlar.tkr");
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    QTemporaryDir dir;
    TaskStore store;
};

} // namespace

void tst_RepeatFile::writesWhatItReads() {
    RepeatRules rules;
    rules.insert("815", rule(RepeatKind::Monthly, 31, 1, 2026, 9, 30));
    rules.insert("12", rule(RepeatKind::Yearly, 29, 2, 2028, 0, 0));
    rules.insert("99999998", rule(RepeatKind::Weekdays, 7, 12, 2026, 23, 59));
    rules.insert("7", rule(RepeatKind::Daily, 5, 12, 2026, 8, 0));
    rules.insert("40", rule(RepeatKind::Weekly, 3, 12, 2026, 14, 0));
    // The expected lines are in text order of the numbers, so 7 comes after 40 and 815 comes
    // before 99999998. Every line, the last included, ends in CRLF.
    const QByteArray bytes = formatRepeatFile(rules);
    QCOMPARE(bytes, encode1254(u"12;Her yıl;29.02.2028;00:00\r\n"
                               u"40;Her hafta;03.12.2026;14:00\r\n"
                               u"7;Her gün;05.12.2026;08:00\r\n"
                               u"815;Her ay;31.01.2026;09:30\r\n"
                               u"99999998;Hafta içi her gün;07.12.2026;23:59\r\n"));
    const RepeatFileContent read = readRepeatFile(bytes);
    QCOMPARE(read.rules, rules);
    // A clean file gives no problem count and no first problem.
    QCOMPARE(read.problems, 0);
    QVERIFY(!read.firstProblem);
    // A rule that does not repeat has no line.
    rules.insert("5", RepeatRule{});
    // The default rule added for 5 leaves the bytes unchanged.
    QCOMPARE(formatRepeatFile(rules), bytes);
}

void tst_RepeatFile::damagedLines_data() {
    QTest::addColumn<QByteArray>("line");
    // Each row is one bad line, which damagedLines puts between two good lines.
    QTest::newRow("utf-8 instead of the code page")
        << QByteArray("815;Her g\xc3\xbcn;05.12.2026;09:00");
    QTest::newRow("unknown rule") << QByteArray("815;Her saat;05.12.2026;09:00");
    QTest::newRow("Yok is no rule") << QByteArray("815;Yok;05.12.2026;09:00");
    QTest::newRow("no such date") << QByteArray("815;Her ay;31.02.2026;09:00");
    QTest::newRow("date with slashes") << QByteArray("815;Her ay;05/12/2026;09:00");
    QTest::newRow("no such time") << QByteArray("815;Her ay;05.12.2026;24:00");
    QTest::newRow("time without minutes") << QByteArray("815;Her ay;05.12.2026;9");
    QTest::newRow("number with a path") << QByteArray("../815;Her ay;05.12.2026;09:00");
    // A number must not start with a zero and may have at most eight digits: 99999998 is read,
    // 123456789 is not.
    QTest::newRow("number with a zero first") << QByteArray("0815;Her ay;05.12.2026;09:00");
    QTest::newRow("number too long") << QByteArray("123456789;Her ay;05.12.2026;09:00");
    QTest::newRow("field missing") << QByteArray("815;Her ay;05.12.2026");
    QTest::newRow("field too many") << QByteArray("815;Her ay;05.12.2026;09:00;x");
    QTest::newRow("binary") << QByteArray("\x01\xff;\x00;", 6);
    QTest::newRow("second line for a number") << encode1254(u"401;Her yıl;06.12.2026;10:00");
}

void tst_RepeatFile::damagedLines() {
    QFETCH(QByteArray, line);
    // Every readable line around the damaged one is kept.
    const QByteArray bytes = encode1254(u"401;Her gün;06.12.2026;10:00\r\n") + line + "\r\n" +
                             encode1254(u"\r\n402;Her hafta;07.12.2026;11:00");
    const RepeatFileContent read = readRepeatFile(bytes);
    QCOMPARE(read.rules.keys(), QStringList({"401", "402"}));
    QCOMPARE(read.rules.value("401"), rule(RepeatKind::Daily, 6, 12, 2026, 10, 0));
    QCOMPARE(read.problems, 1);
    QVERIFY(read.firstProblem);
    // Line numbers start at 1, and the damaged row is the second line.
    QCOMPARE(read.firstProblem->lineNumber, 2);
    QCOMPARE(read.firstProblem->line, decode1254(line));
}

void tst_RepeatFile::bookReportsADamagedFileOnce() {
    Folder f;
    RepeatBook book;
    // No side file: no rules, nothing to report.
    QCOMPARE(book.reload(f.store), std::nullopt);
    QCOMPARE(book.count(), 0);

    f.write(encode1254(u"401;Her gün;06.12.2026;10:00\r\nbozuk satır\r\nbozuk 2\r\n"));
    const std::optional<RepeatFileProblem> first = book.reload(f.store);
    QVERIFY(first);
    QCOMPARE(first->lineNumber, 2);
    QCOMPARE(book.count(), 1);
    // The same content again is not reported again.
    QCOMPARE(book.reload(f.store), std::nullopt);
    QCOMPARE(book.reload(f.store), std::nullopt);
    // A new edit that is damaged too is.
    f.write(encode1254(u"402;Her ay;07.12.2026;11:00\r\nbaşka bozuk\r\n"));
    // The new content replaces every rule, so 401 is gone and only 402 remains.
    QVERIFY(book.reload(f.store));
    QCOMPARE(book.rules().keys(), QStringList{"402"});
    QCOMPARE(book.reload(f.store), std::nullopt);
}

void tst_RepeatFile::bookWritesTheFileWhole() {
    Folder f;
    f.write(encode1254(u"401;Her gün;06.12.2026;10:00\r\nbozuk\r\n"));
    RepeatBook book;
    QVERIFY(book.reload(f.store));
    // setRule writes the file from the book's rules, so the unreadable line is not carried over.
    book.setRule(f.store, "402", rule(RepeatKind::Weekly, 7, 12, 2026, 11, 0));
    // The unreadable line is gone, the readable one kept, the new one added.
    QCOMPARE(f.bytes(), encode1254(u"401;Her gün;06.12.2026;10:00\r\n"
                                   u"402;Her hafta;07.12.2026;11:00\r\n"));
    // What the book wrote is no news to it.
    QCOMPARE(book.reload(f.store), std::nullopt);
    // A default rule removes 401's line. Removing the unknown 999 leaves the file as it was.
    book.setRule(f.store, "401", RepeatRule{});
    book.removeRule(f.store, "999");
    QCOMPARE(f.bytes(), QByteArray("402;Her hafta;07.12.2026;11:00\r\n"));
    book.removeRule(f.store, "402");
    // Removing the last rule leaves an empty file, not a missing one.
    QCOMPARE(f.bytes(), QByteArray());
    QCOMPARE(book.count(), 0);
}

void tst_RepeatFile::nextOccurrenceWritesNoteAndRuleFirst() {
    Folder f;
    RepeatBook book;
    book.reload(f.store);
    const RepeatRule monthly = rule(RepeatKind::Monthly, 31, 1, 2027, 9, 30);
    book.setRule(f.store, "815", monthly);
    const WallTime due{QDate(2027, 1, 31), QTime(9, 30)};
    const std::optional<QString> record = book.writeNextOccurrence(
        f.store, "815", QStringLiteral("ilaç\r\nsabah"), due, due, QTimeZone(), 4711);
    QVERIFY(record);
    // The record starts with the next date and time. The monthly rule set on 31.01 lands on
    // 28.02.2027 at 0930, and the new task's number starts at character 14.
    QCOMPARE(record->left(14), QStringLiteral("28.02.20270930"));
    const QString number = record->mid(14);
    QVERIFY(number != "815");
    QCOMPARE(f.store.readNote(number), QStringLiteral("ilaç\r\nsabah"));
    // Both rules stand until the caller has the task file list the new task
    // alone; the new one keeps the day it was set on.
    QCOMPARE(book.ruleOf(number), monthly);
    QVERIFY(book.repeats("815"));
    // A fresh book read from disk matches, so the new rule was written to the file.
    RepeatBook reread;
    reread.reload(f.store);
    QCOMPARE(reread.rules(), book.rules());
}

void tst_RepeatFile::nextOccurrenceOfATaskThatDoesNotRepeat() {
    Folder f;
    RepeatBook book;
    const WallTime due{QDate(2027, 1, 31), QTime(9, 30)};
    // 815 has no rule, so the result is nullopt. The folder keeps only its two files, with no note
    // and no side file written.
    QCOMPARE(book.writeNextOccurrence(f.store, "815", "not", due, due, QTimeZone(), 1),
             std::nullopt);
    QCOMPARE(QDir(f.dir.path()).entryList(QDir::Files),
             QStringList({"zamanlar.000", "zamanlar.sil"}));
}

void tst_RepeatFile::unwritableSideFileChangesNothing() {
    Folder f;
    RepeatBook book;
    // This first write succeeds and creates the side file.
    book.setRule(f.store, "815", rule(RepeatKind::Daily, 5, 12, 2026, 9, 0));
    // A folder in place of the side file: it cannot be replaced.
    QVERIFY(QFile::remove(f.dir.path() + "/zamanlar.tkr"));
    QVERIFY(QDir().mkpath(f.dir.path() + "/zamanlar.tkr"));
    QVERIFY_THROWS_EXCEPTION(
        Failure, book.setRule(f.store, "816", rule(RepeatKind::Daily, 5, 12, 2026, 9, 0)));
    // The failed write leaves the book's rules unchanged, without 816.
    QCOMPARE(book.rules().keys(), QStringList{"815"});
    const WallTime due{QDate(2026, 12, 5), QTime(9, 0)};
    // The next occurrence also fails, because its rule cannot be written to the side file.
    QVERIFY_THROWS_EXCEPTION(
        Failure, book.writeNextOccurrence(f.store, "815", "not", due, due, QTimeZone(), 3));
    // The next occurrence's note is taken back.
    QCOMPARE(QDir(f.dir.path()).entryList(QDir::Files),
             QStringList({"zamanlar.000", "zamanlar.sil"}));
}

// Runs the tests with QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(tst_RepeatFile)
#include "tst_repeatfile.moc"
