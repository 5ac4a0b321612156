// The files of the data folder: preparing the folder, notes, the task file,
// the position file, the task-number draw, and what a failure leaves behind.
#include "core/common/failure.h"
#include "core/store/codepage.h"
#include "core/store/taskrecord.h"
#include "core/store/taskstore.h"
#include "filehelpers.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

namespace {

// Every entry below root with its kind and content, to see that nothing
// outside the expected files changed.
QMap<QString, QByteArray> snapshot(const QString& root) {
    // Walks every entry below root, hidden and system ones included, keyed by its path relative to
    // root, so the returned map compares the same whatever order the walk takes. Each value starts
    // with its kind, so a file that turns into a folder or a link shows as a change. The link test
    // comes first because isDir follows links and would record a link to a folder as "dir".
    QMap<QString, QByteArray> tree;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        const QString name = QDir(root).relativeFilePath(path);
        if (info.isSymLink())
            tree.insert(name, "link:" + info.symLinkTarget().toUtf8());
        else if (info.isDir())
            tree.insert(name, "dir");
        else
            tree.insert(name, "file:" + bytesOf(path));
    }
    return tree;
}

// Runs the operation and returns the number of the Failure it throws, or 0 when it returns
// normally; any other exception passes through to the test.
int failureCodeOf(const std::function<void()>& operation) {
    try {
        operation();
    } catch (const Failure& f) {
        return f.number();
    }
    return 0;
}

} // namespace

// Each test function and each data row runs in a fresh temporary root made by init(), with the
// data folder two levels below it.
class tst_TaskStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();

    void preparesTheFolderOneLevelDeep();
    void preparingLeavesExistingContentAlone();
    void preparingFailures_data();
    void preparingFailures();
    void folderWithoutSeparatorPutsFilesBesideIt();

    void noteRoundTrip_data();
    void noteRoundTrip();
    void noteSurvivesRepeatedSaving_data();
    void noteSurvivesRepeatedSaving();
    void noteWrittenByHandReadsBack_data();
    void noteWrittenByHandReadsBack();
    void deletingNotes();

    void readsRecords_data();
    void readsRecords();
    void appendsRecords_data();
    void appendsRecords();
    void rewritesTheTaskFile();
    void failingRewriteOfReadOnlyFolderKeepsOldFile();
    void failingRewriteOfDirectoryThrows();
    void removalInTheBackground();
    void failedRemovalInTheBackgroundKeepsTheNote();

    void pathsInTaskNumbersStayInsideTheFolder_data();
    void pathsInTaskNumbersStayInsideTheFolder();

    void drawnNumbersAreInRange();
    void drawnNumbersAvoidExistingFiles();

    void positionRoundTrip_data();
    void positionRoundTrip();
    void positionWrittenByHand_data();
    void positionWrittenByHand();

    void failureCodes_data();
    void failureCodes();

private:
    // Replaced in every init(), which deletes the previous temporary tree with its contents.
    std::unique_ptr<QTemporaryDir> dir;
    QString root() const { return dir->path(); }
    // Ends in a slash because the store appends file names to the folder text unchanged; only a/b
    // exists at first, so preparing has to make just the last level.
    QString data() const { return root() + QStringLiteral("/a/b/data/"); }
    // A new store on each call, so what one call leaves behind can only reach the next call
    // through the files.
    TaskStore store() const { return TaskStore(data()); }
};

void tst_TaskStore::init() {
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    // The parent of the data folder exists; the data folder itself does not.
    QVERIFY(QDir().mkpath(root() + QStringLiteral("/a/b")));
}

void tst_TaskStore::preparesTheFolderOneLevelDeep() {
    QVERIFY(!QFileInfo::exists(data()));
    store().prepareFolder();
    QVERIFY(QFileInfo(data()).isDir());
    // The position file zamanla.001 is not among the files preparing makes; entryList sorts by
    // name.
    QCOMPARE(QDir(data()).entryList(QDir::Files), QStringList({"zamanlar.000", "zamanlar.sil"}));
    QCOMPARE(QFileInfo(data() + "zamanlar.000").size(), 0);
    QCOMPARE(QFileInfo(data() + "zamanlar.sil").size(), 0);
    // Preparing again changes nothing.
    const auto before = snapshot(root());
    store().prepareFolder();
    QCOMPARE(snapshot(root()), before);
}

void tst_TaskStore::preparingLeavesExistingContentAlone() {
    // Files that are not empty, so any truncation by preparing would show in the snapshot.
    put(data() + "zamanlar.000", "05.12.20261430815\r\n06.12.20260900816");
    put(data() + "zamanlar.sil", "x");
    put(data() + "815", "Not\r\n");
    const auto before = snapshot(root());
    store().prepareFolder();
    QCOMPARE(snapshot(root()), before);

    // Only the missing one of the two files is made.
    QFile::remove(data() + "zamanlar.sil");
    store().prepareFolder();
    auto expected = before;
    // Keys are relative to the temporary root; "file:" with nothing after it is an empty file.
    expected["a/b/data/zamanlar.sil"] = "file:";
    QCOMPARE(snapshot(root()), expected);
}

void tst_TaskStore::preparingFailures_data() {
    QTest::addColumn<QString>("folder"); // below the temporary root
    QTest::addColumn<int>("code");

    // A missing parent, or a parent that is a file, gives 76; a folder that cannot be made or is a
    // file gives 75.
    QTest::newRow("missing parent") << "/missing/data/" << 76;
    QTest::newRow("parent is a file") << "/file/data/" << 76;
    QTest::newRow("folder is a file") << "/file/" << 75;
    QTest::newRow("read-only parent") << "/readonly/data/" << 75;
}

void tst_TaskStore::preparingFailures() {
    QFETCH(QString, folder);
    // Every row builds the same tree, so the snapshot taken before is the same whichever row runs.
    put(root() + "/file", "x");
    QVERIFY(QDir().mkdir(root() + "/readonly"));
    // Read and search only: listing and entering still work, but no entry can be made inside.
    QVERIFY(QFile::setPermissions(root() + "/readonly", QFile::ReadOwner | QFile::ExeOwner));
    if (folder.startsWith("/readonly") && runningAsRoot())
        QSKIP("The superuser writes into read-only folders");
    const auto before = snapshot(root());
    const int code = failureCodeOf([&] { TaskStore(root() + folder).prepareFolder(); });
    const auto after = snapshot(root());
    // Permissions are restored before the checks, since a failing QTEST or QCOMPARE returns from
    // the function at once and would skip the restore.
    QFile::setPermissions(root() + "/readonly",
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QTEST(code, "code");
    QCOMPARE(after, before);
}

void tst_TaskStore::folderWithoutSeparatorPutsFilesBesideIt() {
    // The file name is appended to the folder text unchanged.
    const QString folder = root() + QStringLiteral("/a/Velmor");
    TaskStore(folder).prepareFolder();
    QVERIFY(QFileInfo(folder).isDir());
    QVERIFY(QFileInfo(root() + "/a/Velmorzamanlar.000").isFile());
    QVERIFY(QFileInfo(root() + "/a/Velmorzamanlar.sil").isFile());
    // Nothing goes inside the folder that was made.
    QVERIFY(QDir(folder).isEmpty());
}

void tst_TaskStore::noteRoundTrip_data() {
    QTest::addColumn<QString>("note");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("read"); // as the file has it, less the last CR LF

    // Each Turkish letter takes a single byte, and a CR LF is added after the last line.
    QTest::newRow("one line") << "Toplantı" << QByteArray("Toplant\xFD\r\n") << "Toplantı";
    // Even an empty note gets its closing CR LF, and reads back empty.
    QTest::newRow("empty") << "" << QByteArray("\r\n") << "";
    QTest::newRow("Turkish letters")
        << "ğĞıİşŞçÇöÖüÜ" << QByteArray("\xF0\xD0\xFD\xDD\xFE\xDE\xE7\xC7\xF6\xD6\xFC\xDC\r\n")
        << "ğĞıİşŞçÇöÖüÜ";
    // The note box separates lines by LF; the file keeps CR LF inside.
    QTest::newRow("several lines from a note box")
        << "Süt al\nEkmek al\n\nSon" << QByteArray("S\xFCt al\r\nEkmek al\r\n\r\nSon\r\n")
        << "Süt al\r\nEkmek al\r\n\r\nSon";
    // A CR LF already in the note is kept as it is, not turned into CR CR LF.
    QTest::newRow("several lines with CR LF") << "a\r\nb" << QByteArray("a\r\nb\r\n") << "a\r\nb";
    // The note's own line break and the closing CR LF both reach the file; reading drops only the
    // last, so "Not\n" reads back as "Not\r\n".
    QTest::newRow("ends in a line break") << "Not\n" << QByteArray("Not\r\n\r\n") << "Not\r\n";
    QTest::newRow("only line breaks") << "\n\n" << QByteArray("\r\n\r\n\r\n") << "\r\n\r\n";
    QTest::newRow("leading and trailing blanks")
        << "  Not  " << QByteArray("  Not  \r\n") << "  Not  ";
    // At 512 characters the note is still written whole, with no wrapping or cutting.
    QTest::newRow("512 characters")
        << QString(512, QLatin1Char('x')) << QByteArray(512, 'x') + "\r\n"
        << QString(512, QLatin1Char('x'));
}

void tst_TaskStore::noteRoundTrip() {
    QFETCH(QString, note);
    QFETCH(QByteArray, bytes);
    // Writing a note needs the folder; without it writeNote fails with 76, as failureCodes shows.
    store().prepareFolder();
    store().writeNote("815", note);
    QCOMPARE(bytesOf(data() + "815"), bytes);
    QTEST(store().readNote("815"), "read");
}

void tst_TaskStore::noteSurvivesRepeatedSaving_data() {
    QTest::addColumn<QString>("note");
    QTest::newRow("plain") << "Not";
    QTest::newRow("ends in a line break") << "Not\n";
    QTest::newRow("ends in two line breaks") << "Not\n\n";
    QTest::newRow("ends in CR LF") << "Not\r\n";
    QTest::newRow("several lines") << "a\nb\nc";
    QTest::newRow("empty") << "";
}

void tst_TaskStore::noteSurvivesRepeatedSaving() {
    QFETCH(QString, note);
    store().prepareFolder();
    store().writeNote("815", note);
    const QByteArray first = bytesOf(data() + "815");
    // Builds what a read returns. It first turns CR LF into LF and then every LF into CR LF:
    // "Not\r\n" becomes "Not\n" and then "Not\r\n", where the second step alone would give
    // "Not\r\r\n".
    QString expected = note;
    expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    expected.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    // The reminder and rescheduling windows load a note and save it again:
    // it neither grows nor loses a line.
    for (int cycle = 0; cycle < 5; ++cycle) {
        const QString read = store().readNote("815");
        QCOMPARE(read, expected);
        store().writeNote("815", read);
        // Each save must produce the same bytes as the first one, byte for byte.
        QCOMPARE(bytesOf(data() + "815"), first);
    }
}

void tst_TaskStore::noteWrittenByHandReadsBack_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("note");

    QTest::newRow("CR LF inside") << QByteArray("a\r\nb\r\n") << "a\r\nb";
    // A bare LF is read back as it stands, not turned into CR LF.
    QTest::newRow("bare LF") << QByteArray("a\nb\n") << "a\nb";
    QTest::newRow("no line end") << QByteArray("a") << "a";
    QTest::newRow("empty file") << QByteArray() << "";
    // Only one closing CR LF is taken off; an earlier one stays part of the note.
    QTest::newRow("two line ends, one taken") << QByteArray("a\r\n\r\n") << "a\r\n";
}

void tst_TaskStore::noteWrittenByHandReadsBack() {
    QFETCH(QByteArray, bytes);
    // put makes the folder, so no prepared folder or position file is needed to read a note.
    put(data() + "815", bytes);
    QTEST(store().readNote("815"), "note");
}

void tst_TaskStore::deletingNotes() {
    store().prepareFolder();
    store().writeNote("815", "Not");
    // A successful deletion returns true and removes the file.
    QVERIFY(store().deleteNote("815"));
    QVERIFY(!QFileInfo::exists(data() + "815"));
    // A note that is already gone is no error.
    QVERIFY(store().deleteNote("815"));
    // A number that never had a note also returns true.
    QVERIFY(store().deleteNote("99999998"));
}

void tst_TaskStore::readsRecords_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("records");

    // Lines end at either LF or CR LF, and neither end is part of the record.
    QTest::newRow("CR LF") << QByteArray("05.12.20261430815\r\n06.12.20260900816\r\n")
                           << QStringList{"05.12.20261430815", "06.12.20260900816"};
    QTest::newRow("bare LF") << QByteArray("05.12.20261430815\n06.12.20260900816\n")
                             << QStringList{"05.12.20261430815", "06.12.20260900816"};
    QTest::newRow("last line without line end")
        << QByteArray("05.12.20261430815\r\n06.12.20260900816")
        << QStringList{"05.12.20261430815", "06.12.20260900816"};
    QTest::newRow("mixed line ends") << QByteArray("05.12.20261430815\n06.12.20260900816\r\n7")
                                     << QStringList{"05.12.20261430815", "06.12.20260900816", "7"};
    // An empty line in the middle stays as an empty record, keeping the positions of the others.
    QTest::newRow("empty line kept") << QByteArray("05.12.20261430815\r\n\r\n6\r\n")
                                     << QStringList{"05.12.20261430815", "", "6"};
    // A lone line end is one empty record, while an empty file has no records at all.
    QTest::newRow("single line end") << QByteArray("\r\n") << QStringList{""};
    QTest::newRow("empty file") << QByteArray() << QStringList();
}

void tst_TaskStore::readsRecords() {
    QFETCH(QByteArray, bytes);
    // The task file alone is written; readRecords does not need the file zamanlar.sil.
    put(data() + "zamanlar.000", bytes);
    QTEST(store().readRecords(), "records");
}

void tst_TaskStore::appendsRecords_data() {
    // The text "missing" marks the row with no task file, since an empty array already stands for
    // an empty file.
    QTest::addColumn<QByteArray>("before"); // "missing": no task file
    QTest::addColumn<QByteArray>("after");

    const QByteArray record("06.12.20260900816\r\n");
    QTest::newRow("no file") << QByteArray("missing") << record;
    QTest::newRow("empty file") << QByteArray() << record;
    QTest::newRow("after CR LF") << QByteArray("05.12.20261430815\r\n")
                                 << "05.12.20261430815\r\n" + record;
    QTest::newRow("after bare LF")
        << QByteArray("05.12.20261430815\n") << "05.12.20261430815\n" + record;
    // The new record starts on its own line.
    QTest::newRow("after a last line without line end")
        << QByteArray("05.12.20261430815") << "05.12.20261430815\r\n" + record;
}

void tst_TaskStore::appendsRecords() {
    QFETCH(QByteArray, before);
    // The folder is made by hand, so in the "no file" row appendRecord has to make the task file
    // itself.
    QVERIFY(QDir().mkpath(data()));
    if (before != "missing")
        put(data() + "zamanlar.000", before);
    store().appendRecord("06.12.20260900816");
    QTEST(bytesOf(data() + "zamanlar.000"), "after");
    // The appended record also reads back as the last record.
    QCOMPARE(store().readRecords().last(), QStringLiteral("06.12.20260900816"));
}

void tst_TaskStore::rewritesTheTaskFile() {
    store().prepareFolder();
    store().appendRecord("05.12.20261430815");
    // The file is replaced by the records in the order given, one CR LF after each.
    store().rewrite({"01.01.20270000817", "05.12.20261430815"});
    QCOMPARE(bytesOf(data() + "zamanlar.000"),
             QByteArray("01.01.20270000817\r\n05.12.20261430815\r\n"));
    // Removing the last task leaves the file present and empty.
    store().rewrite({});
    QVERIFY(QFileInfo(data() + "zamanlar.000").isFile());
    QCOMPARE(QFileInfo(data() + "zamanlar.000").size(), 0);
    // No helper files are left beside it.
    QCOMPARE(QDir(data()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList({"zamanlar.000", "zamanlar.sil"}));
}

void tst_TaskStore::failingRewriteOfReadOnlyFolderKeepsOldFile() {
    if (runningAsRoot())
        QSKIP("The superuser writes into read-only folders");
    store().prepareFolder();
    const QByteArray old("05.12.20261430815\r\n06.12.20260900816\r\n");
    put(data() + "zamanlar.000", old);
    // The task file itself stays writable; only new entries in the folder are refused.
    QVERIFY(QFile::setPermissions(data(), QFile::ReadOwner | QFile::ExeOwner));
    const auto before = snapshot(root());
    const int code = failureCodeOf([&] { store().rewrite({"01.01.20270000817"}); });
    const int appendCode = failureCodeOf([&] { store().appendRecord("01.01.20270000817"); });
    const auto after = snapshot(root());
    // Restored before the checks so a failed comparison does not leave a folder that cannot be
    // written.
    QFile::setPermissions(data(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(code, 75);
    QCOMPARE(appendCode, 75);
    QCOMPARE(after, before);
    // Both the replacement and the append fail with 75 and leave the old bytes unchanged.
    QCOMPARE(bytesOf(data() + "zamanlar.000"), old);
}

void tst_TaskStore::failingRewriteOfDirectoryThrows() {
    // A task file that is a directory can be neither replaced nor read.
    QVERIFY(QDir().mkpath(data() + "zamanlar.000"));
    put(data() + "zamanlar.000/inside", "x");
    const auto before = snapshot(root());
    // Only a nonzero code is required here, not any particular number.
    QVERIFY(failureCodeOf([&] { store().rewrite({"01.01.20270000817"}); }) != 0);
    QVERIFY(failureCodeOf([&] { store().appendRecord("01.01.20270000817"); }) != 0);
    QVERIFY(failureCodeOf([&] { store().readRecords(); }) != 0);
    QCOMPARE(snapshot(root()), before);
}

void tst_TaskStore::removalInTheBackground() {
    store().prepareFolder();
    put(data() + "zamanlar.000", "05.12.20261430815\r\n06.12.20260900816\r\n");
    put(data() + "815", "birinci\r\n");
    put(data() + "816", "ikinci\r\n");
    {
        // One store object throughout, because the removal runs in the background for that object.
        TaskStore s(data());
        s.removeTaskInBackground("05.12.20261430815", "815");
        // The store's next operation comes after the removal.
        s.appendRecord("07.12.20261000817");
        // The record of 815 is gone before the append, so the new record follows 816.
        QCOMPARE(s.readRecords(), QStringList({"06.12.20260900816", "07.12.20261000817"}));
        QVERIFY(!QFileInfo::exists(data() + "815"));

        // A store going away finishes its removal first.
        s.removeTaskInBackground("06.12.20260900816", "816");
    }
    // Checked after the block: the second removal was still pending when s went out of scope.
    QCOMPARE(bytesOf(data() + "zamanlar.000"), QByteArray("07.12.20261000817\r\n"));
    QVERIFY(!QFileInfo::exists(data() + "816"));
    QCOMPARE(QDir(data()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList({"zamanlar.000", "zamanlar.sil"}));
}

void tst_TaskStore::failedRemovalInTheBackgroundKeepsTheNote() {
    // A task file that cannot be replaced: the task stays saved, with its note.
    QVERIFY(QDir().mkpath(data() + "zamanlar.000"));
    put(data() + "815", "birinci\r\n");
    const auto before = snapshot(root());
    TaskStore s(data());
    s.removeTaskInBackground("05.12.20261430815", "815");
    // Called outside failureCodeOf, so the failed removal is expected to end without throwing.
    s.finishBackgroundWork();
    // The note 815 is kept, because its record stays saved.
    QCOMPARE(snapshot(root()), before);
}

void tst_TaskStore::pathsInTaskNumbersStayInsideTheFolder_data() {
    QTest::addColumn<QString>("record");
    // The note's name is the record's text after its first fourteen characters, as 815 follows
    // 05.12.20261430 in the tests above.
    QTest::newRow("../../x") << "05.12.20261430../../x";
    QTest::newRow("../x") << "05.12.20261430../x";
    QTest::newRow("..") << "05.12.20261430..";
    // The same length as the largest drawn number, 99999998.
    QTest::newRow("../../xy, eight characters") << "05.12.20261430../../xy";
    QTest::newRow("absolute") << "05.12.20261430/x";
    QTest::newRow("backslashes") << "05.12.20261430..\\..\\x";
    // Would lead to data/x through a folder named 12 that exists as a file.
    QTest::newRow("digits then a path") << "05.12.2026143012/../x";
    QTest::newRow("blank inside") << "05.12.202614301 2";
}

void tst_TaskStore::pathsInTaskNumbersStayInsideTheFolder() {
    QFETCH(QString, record);
    store().prepareFolder();
    // Files that a path in place of the number could reach.
    put(root() + "/a/x", "a/x");
    put(root() + "/a/xy", "a/xy");
    put(root() + "/a/b/x", "a/b/x");
    put(root() + "/x", "x");
    put(data() + "12", "twelve");
    put(data() + "x", "inside");
    const auto before = snapshot(root());

    const QString number = taskNumberOf(record);
    // No row passes the check, whatever its form.
    QVERIFY(!isSafeTaskNumber(number));
    // The note cannot be found, written or deleted; nothing changes anywhere.
    QCOMPARE(failureCodeOf([&] { store().readNote(number); }), 53);
    QCOMPARE(failureCodeOf([&] { store().writeNote(number, "Yeni not"); }), 53);
    // The return value is not checked; only the unchanged tree below is required.
    store().deleteNote(number);
    QCOMPARE(snapshot(root()), before);

    // The record itself is kept like any other.
    store().appendRecord(record);
    // The record is stored and read back with its text unchanged, path and all.
    QCOMPARE(store().readRecords(), QStringList{record});
    store().rewrite({record});
    QCOMPARE(store().readRecords(), QStringList{record});
}

void tst_TaskStore::drawnNumbersAreInRange() {
    store().prepareFolder();
    // 500 samples spread over the day, one every 172800 ms, from 0 up to 86227200.
    for (int msecs = 0; msecs < 86400000; msecs += 86400000 / 500) {
        const QString number = store().drawTaskNumber(msecs);
        QVERIFY2(isSafeTaskNumber(number), qPrintable(number));
        // No leading zero, so the name of the note file is the same as the number's decimal text.
        QVERIFY2(!number.startsWith(QLatin1Char('0')), qPrintable(number));
        const int value = number.toInt();
        QVERIFY2(value >= 1 && value <= 99999998, qPrintable(number));
    }
    // The loop never reaches the last millisecond of the day, so it is drawn on its own.
    QVERIFY(isSafeTaskNumber(store().drawTaskNumber(86399999)));
}

void tst_TaskStore::drawnNumbersAvoidExistingFiles() {
    store().prepareFolder();
    // The first two milliseconds, midday and the last millisecond; the files that are taken pile
    // up across these moments.
    for (const int msecs : {0, 1, 43200000, 86399999}) {
        // The generator is reseeded from the time of day: the same moment
        // draws the same first number, which the test then occupies.
        const QString first = store().drawTaskNumber(msecs);
        QCOMPARE(store().drawTaskNumber(msecs), first);
        put(data() + first, "Not\r\n");
        const QString second = store().drawTaskNumber(msecs);
        QVERIFY(second != first);
        QVERIFY(QDir().mkdir(data() + second)); // a folder of that name counts too
        const QString third = store().drawTaskNumber(msecs);
        QVERIFY(third != first && third != second);
        // So does a link that points nowhere: a note written there would
        // land wherever the link points.
        QVERIFY(QFile::link(root() + "/nowhere/" + third, data() + third));
        const QString fourth = store().drawTaskNumber(msecs);
        QVERIFY2(fourth != first && fourth != second && fourth != third, qPrintable(fourth));
        // exists() follows links and is false for a link that points nowhere, so isSymLink is
        // checked as well.
        QVERIFY(!QFileInfo(data() + fourth).exists() && !QFileInfo(data() + fourth).isSymLink());
    }
}

void tst_TaskStore::positionRoundTrip_data() {
    QTest::addColumn<int>("position");
    QTest::newRow("0") << 0;
    QTest::newRow("3") << 3;
    QTest::newRow("12345") << 12345;
}

void tst_TaskStore::positionRoundTrip() {
    QFETCH(int, position);
    store().prepareFolder();
    // Written once before, so the second write must replace the file rather than add to it.
    store().writePosition(7);
    store().writePosition(position);
    // The file holds the decimal number followed by one CR LF.
    QCOMPARE(bytesOf(data() + "zamanla.001"), QByteArray::number(position) + "\r\n");
    QCOMPARE(store().readPosition(), position);
}

void tst_TaskStore::positionWrittenByHand_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("position");
    // Blanks around the number are ignored.
    QTest::newRow("blanks around") << QByteArray("  4  \r\n") << 4;
    QTest::newRow("no line end") << QByteArray("4") << 4;
    // Only the first line is read; later lines make no difference.
    QTest::newRow("only the first line") << QByteArray("4\r\n9\r\n") << 4;
    QTest::newRow("bare LF") << QByteArray("4\n") << 4;
}

void tst_TaskStore::positionWrittenByHand() {
    QFETCH(QByteArray, bytes);
    // Only the position file is written; the folder is made by put.
    put(data() + "zamanla.001", bytes);
    QTEST(store().readPosition(), "position");
}

void tst_TaskStore::failureCodes_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<bool>("folderExists");
    QTest::addColumn<int>("code");

    // Each read gives 53 when the folder exists but the file does not, and 76 when the folder is
    // missing.
    for (const bool folder : {true, false}) {
        const int code = folder ? 53 : 76;
        const char* where = folder ? "missing file" : "missing folder";
        QTest::addRow("readRecords, %s", where) << "readRecords" << folder << code;
        QTest::addRow("readNote, %s", where) << "readNote" << folder << code;
        QTest::addRow("readPosition, %s", where) << "readPosition" << folder << code;
    }
    // Writes are tested only with the folder missing, where each fails with 76.
    QTest::newRow("writeNote, missing folder") << "writeNote" << false << 76;
    QTest::newRow("appendRecord, missing folder") << "appendRecord" << false << 76;
    QTest::newRow("rewrite, missing folder") << "rewrite" << false << 76;
    QTest::newRow("writePosition, missing folder") << "writePosition" << false << 76;
}

void tst_TaskStore::failureCodes() {
    QFETCH(QString, operation);
    QFETCH(bool, folderExists);
    if (folderExists)
        QVERIFY(QDir().mkpath(data()));
    // s is const, so each operation below is called on a const store; the lambdas capture it by
    // reference.
    const TaskStore s = store();
    const QHash<QString, std::function<void()>> operations{
        {"readRecords", [&] { s.readRecords(); }},
        {"readNote", [&] { s.readNote("815"); }},
        {"readPosition", [&] { s.readPosition(); }},
        {"writeNote", [&] { s.writeNote("815", "Not"); }},
        {"appendRecord", [&] { s.appendRecord("05.12.20261430815"); }},
        {"rewrite", [&] { s.rewrite({"05.12.20261430815"}); }},
        {"writePosition", [&] { s.writePosition(1); }},
    };
    QTEST(failureCodeOf(operations.value(operation)), "code");
    // A failed operation neither creates the data folder nor removes it.
    QCOMPARE(QFileInfo::exists(data()), folderExists);
}

// Runs the tests under a QCoreApplication, with no widgets.
QTEST_GUILESS_MAIN(tst_TaskStore)
#include "tst_taskstore.moc"
