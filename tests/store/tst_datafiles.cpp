// The data folder as a real file system has it: pipes and links where data
// files should be, hard links, a task file changed by hand between two of
// the program's changes, records written by hand, byte-order marks, long
// notes and a data folder stored relative.
#include "core/common/failure.h"
#include "core/reminders/duecheck.h"
#include "core/settings/settingsstore.h"
#include "core/store/taskloading.h"
#include "core/store/taskrecord.h"
#include "core/store/taskstore.h"
#include "filehelpers.h"

#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <functional>
#include <future>
#include <sys/stat.h>

// Each test function gets a new temporary folder holding an empty data subfolder, set up by init.
class tst_DataFiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void pipesNeverBlock_data();
    void pipesNeverBlock();
    void linksAreNeverWrittenThrough_data();
    void linksAreNeverWrittenThrough();
    void hardLinkKeepsItsOtherName();
    void linkedDataFolderWorks();
    void changesKeepHandEdits();
    void handWrittenRecordStaysAsWritten();
    void byteOrderMarkIsSkipped();
    void noteWithByteOrderMarkIsUtf8();
    void longNoteIsReadInPart();
    void relativeDataFolderIsUnderHome();

private:
    // The data folder path with a trailing slash; every data file name in these tests is built by
    // appending to it.
    QString data() const { return dir_->path() + QStringLiteral("/data/"); }
    // Builds a new store over the data folder on each call, so no test depends on state an earlier
    // store object kept.
    TaskStore store() const { return TaskStore(data()); }
    // Replaced in init before each test function, so the previous temporary folder is removed with
    // its object and each test starts empty.
    std::unique_ptr<QTemporaryDir> dir_;
};

namespace {

// The code of the failure an operation throws, 0 when it throws none.
int failureCodeOf(const std::function<void()>& operation) {
    // Only Failure is caught; any other exception passes through to the test framework.
    try {
        operation();
    } catch (const Failure& failure) {
        return failure.number();
    }
    return 0;
}

const QByteArray kOutside("dışarıdaki dosya\n");

} // namespace

void tst_DataFiles::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    // The data folder already exists before each test, so the store's preparing step is never what
    // creates it.
    QVERIFY(QDir().mkpath(data()));
}

void tst_DataFiles::pipesNeverBlock_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("operation");
    QTest::newRow("task file read") << "zamanlar.000" << 0;
    QTest::newRow("note read") << "815" << 1;
    QTest::newRow("position read") << "zamanla.001" << 2;
    QTest::newRow("spare file at preparing") << "zamanlar.sil" << 3;
    QTest::newRow("task file at preparing") << "zamanlar.000" << 3;
    QTest::newRow("record appended") << "zamanlar.000" << 4;
}

void tst_DataFiles::pipesNeverBlock() {
    QFETCH(QString, name);
    QFETCH(int, operation);
    // A named pipe stands where a data file belongs: a plain blocking open for reading waits until
    // a writer appears, so an operation that opened it that way would hang here.
    const QString fifo = data() + name;
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const TaskStore s = store();
    // Rows 0 to 4 pick the operation; the default branch serves row 4, the append.
    auto run = [&]() -> int {
        switch (operation) {
        case 0:
            return failureCodeOf([&] { s.readTaskFile(); });
        case 1:
            return failureCodeOf([&] { s.readNote("815"); });
        case 2:
            return failureCodeOf([&] { s.readPosition(); });
        case 3:
            return failureCodeOf([&] { s.prepareFolder(); });
        default:
            return failureCodeOf([&] { s.appendRecord("05.12.20261430815"); });
        }
    };
    // Runs on another thread so a stuck open can be timed out instead of hanging the whole test
    // run.
    auto result = std::async(std::launch::async, run);
    const bool ended = result.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    if (!ended) {
        // Free the stuck open by opening the other end, then fail.
        for (int flags : {O_WRONLY | O_NONBLOCK, O_RDONLY | O_NONBLOCK}) {
            const int fd = ::open(QFile::encodeName(fifo).constData(), flags);
            if (fd >= 0)
                ::close(fd);
        }
        // The lambda holds the store and the path by reference, so the thread must end before the
        // function returns and destroys them.
        result.wait();
        QFAIL("the pipe blocked the operation");
    }
    // Unreadable, as a file that cannot be opened.
    QCOMPARE(result.get(), int(FailureCode::AccessError));
    QFileInfo info(fifo);
    // The pipe is still there and was not replaced by a regular file, not even by the preparing
    // step.
    QVERIFY(!info.isFile());
}

void tst_DataFiles::linksAreNeverWrittenThrough_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("operation");
    QTest::newRow("task file, append") << "zamanlar.000" << 0;
    QTest::newRow("task file, removal") << "zamanlar.000" << 1;
    QTest::newRow("task file, rescheduling") << "zamanlar.000" << 2;
    QTest::newRow("position file") << "zamanla.001" << 3;
    QTest::newRow("note") << "815" << 4;
    QTest::newRow("task file, preparing") << "zamanlar.000" << 5;
}

void tst_DataFiles::linksAreNeverWrittenThrough() {
    QFETCH(QString, name);
    QFETCH(int, operation);
    const QString outside = dir_->path() + "/outside";
    // The target holds a record with CRLF, so any write through the link would show in the byte
    // comparison below.
    put(outside, "05.12.20261430815\r\n");
    // A symbolic link at the data file name, pointing outside the data folder.
    QVERIFY(QFile::link(outside, data() + name));
    const TaskStore s = store();
    int code = 0;
    switch (operation) {
    case 0:
        code = failureCodeOf([&] { s.appendRecord("06.12.20261430816"); });
        break;
    case 1:
        code = failureCodeOf([&] { s.removeRecord("05.12.20261430815"); });
        break;
    case 2:
        code = failureCodeOf([&] { s.replaceTask("815", "06.12.20261430815"); });
        break;
    case 3:
        code = failureCodeOf([&] { s.writePosition(3); });
        break;
    case 4:
        code = failureCodeOf([&] { s.writeNote("815", "yeni"); });
        break;
    default:
        code = failureCodeOf([&] { s.prepareFolder(); });
        break;
    }
    QCOMPARE(code, int(FailureCode::AccessError));
    // The target keeps its bytes and the link stays a link, so the store neither wrote through it
    // nor replaced it.
    QCOMPARE(bytesOf(outside), QByteArray("05.12.20261430815\r\n"));
    QVERIFY(QFileInfo(data() + name).isSymLink());
    // Reading through the link fails the same way.
    if (name == "zamanlar.000")
        QCOMPARE(failureCodeOf([&] { s.readTaskFile(); }), int(FailureCode::AccessError));
}

void tst_DataFiles::hardLinkKeepsItsOtherName() {
    const QString outside = dir_->path() + "/outside";
    put(data() + "zamanlar.000", "05.12.20261430815\r\n");
    put(data() + "815", "not\r\n");
    // A hard link gives the same file a second name outside the data folder.
    QCOMPARE(::link(QFile::encodeName(data() + "zamanlar.000").constData(),
                    QFile::encodeName(outside).constData()),
             0);
    QCOMPARE(::link(QFile::encodeName(data() + "815").constData(),
                    QFile::encodeName(dir_->path() + "/note").constData()),
             0);
    const TaskStore s = store();
    s.appendRecord("06.12.20261430816");
    s.writeNote("815", "yeni");
    // The data names show the changes while the other names keep the old bytes, so after the
    // append and the note write the data names must refer to new files rather than the ones they
    // shared.
    QCOMPARE(bytesOf(data() + "zamanlar.000"),
             QByteArray("05.12.20261430815\r\n06.12.20261430816\r\n"));
    QCOMPARE(bytesOf(outside), QByteArray("05.12.20261430815\r\n"));
    QCOMPARE(bytesOf(dir_->path() + "/note"), QByteArray("not\r\n"));
}

void tst_DataFiles::linkedDataFolderWorks() {
    const QString linked = dir_->path() + "/linked";
    // Here the folder itself is a link; unlike links at file names, this is accepted and the data
    // lands in the real folder.
    QVERIFY(QFile::link(dir_->path() + "/data", linked));
    TaskStore s(linked + "/");
    s.prepareFolder();
    s.writeNote("815", "not");
    s.appendRecord("05.12.20261430815");
    QCOMPARE(bytesOf(data() + "zamanlar.000"), QByteArray("05.12.20261430815\r\n"));
    QCOMPARE(s.readNote("815"), QStringLiteral("not"));
}

void tst_DataFiles::changesKeepHandEdits() {
    const TaskStore s = store();
    s.prepareFolder();
    s.appendRecord("05.12.20261430815");
    s.appendRecord("06.12.20261430816");
    // The user adds a line of their own and takes one out, by hand.
    put(data() + "zamanlar.000", "06.12.20261430816\r\n07.12.2026 0900 817\r\n");
    // The user's edit dropped 815 and added a line with spaces; this append must start from the
    // bytes now on disk, not from what the store wrote last.
    s.appendRecord("08.12.20261000818");
    // The append met a file changed since the store's previous write, and the store reports that
    // through this flag.
    QVERIFY(s.lastChangeMetOtherEdits());
    QCOMPARE(bytesOf(data() + "zamanlar.000"),
             QByteArray("06.12.20261430816\r\n07.12.2026 0900 817\r\n08.12.20261000818\r\n"));
    // A removal of a task the user already took out changes nothing.
    s.removeRecord("05.12.20261430815");
    QCOMPARE(bytesOf(data() + "zamanlar.000"),
             QByteArray("06.12.20261430816\r\n07.12.2026 0900 817\r\n08.12.20261000818\r\n"));
    s.removeRecord("06.12.20261430816");
    // No hand edit came between this change and the previous one, so the flag is false again.
    QVERIFY(!s.lastChangeMetOtherEdits());
    // The record is found by its number 818 and its whole line swapped; the hand-written 817 line
    // is copied byte for byte.
    s.replaceTask("818", "09.12.20261100818");
    QCOMPARE(bytesOf(data() + "zamanlar.000"),
             QByteArray("07.12.2026 0900 817\r\n09.12.20261100818\r\n"));

    // The lists follow the file at once.
    PendingTasks tasks;
    // With the clock at 5 December 14:00 both records lie ahead, so both come into the list.
    followTaskFile(tasks, s.readTaskFile(), QDateTime(QDate(2026, 12, 5), QTime(14, 0)));
    QCOMPARE(tasks.count(), 2);
    QCOMPARE(tasks.record(0), QStringLiteral("07.12.2026 0900 817"));
    QCOMPARE(tasks.record(1), QStringLiteral("09.12.20261100818"));
}

void tst_DataFiles::handWrittenRecordStaysAsWritten() {
    const TaskStore s = store();
    // Three lines in forms the store itself does not write: a two-digit year followed by two
    // spaces, slashes in the date, and then the regular form.
    const QByteArray file("13.12.26  06541302\r\n05/12/20261430815\r\n05.12.20261500816\r\n");
    put(data() + "zamanlar.000", file);
    const QDateTime now(QDate(2026, 12, 13), QTime(6, 54, 10));
    // The handler fails the test if any of the three lines is reported as a bad date.
    const LoadedTasks loaded =
        loadTaskFile(file, now, [](const Failure&) { QFAIL("a date the list shows is a date"); });
    QCOMPARE(loaded.entries.size(), 3);
    const PendingEntry& handWritten = loaded.entries[0];
    QCOMPARE(handWritten.display(), QStringLiteral("13.12.26 - 06:54"));
    QCOMPARE(handWritten.record(), QStringLiteral("13.12.26  06541302"));
    // The first 14 characters are date and time: "13.12.26" is 8, the two spaces reach 10 and
    // "0654" reaches 14, so what remains, "1302", is the number.
    QCOMPARE(taskNumberOf(handWritten.record()), QStringLiteral("1302"));
    // Due at the minute the list shows.
    QVERIFY(isDue(handWritten, now.date(), u"06", u"54"));
    // The slash form is likewise kept exactly as written.
    QCOMPARE(loaded.entries[1].record(), QStringLiteral("05.12.20261430815"));

    // Taking the other records out leaves its line byte for byte.
    s.removeRecord(loaded.entries[2].record());
    s.removeRecord(loaded.entries[1].record());
    QCOMPARE(bytesOf(data() + "zamanlar.000"), QByteArray("13.12.26  06541302\r\n"));
    s.removeRecord(handWritten.record());
    // With the last record gone the file has zero bytes, with no line end left behind.
    QCOMPARE(bytesOf(data() + "zamanlar.000"), QByteArray());
}

void tst_DataFiles::byteOrderMarkIsSkipped() {
    const TaskStore s = store();
    // A UTF-8 byte-order mark before the first record, as some editors save it.
    put(data() + "zamanlar.000", "\xEF\xBB\xBF"
                                 "05.12.20261430815\r\n");
    const QByteArray file = s.readTaskFile();
    // readTaskFile drops the three mark bytes, so the loader sees a plain first line.
    QCOMPARE(file, QByteArray("05.12.20261430815\r\n"));
    const LoadedTasks loaded =
        loadTaskFile(file, QDateTime(QDate(2026, 12, 5), QTime(9, 0)),
                     [](const Failure&) { QFAIL("the mark is no part of a line"); });
    QCOMPARE(loaded.entries.size(), 1);
    // An append leaves the editor's bytes alone; reading skips the mark.
    s.appendRecord("06.12.20261430816");
    QCOMPARE(s.readTaskFile(), QByteArray("05.12.20261430815\r\n06.12.20261430816\r\n"));
    // A file the program writes anew holds no mark.
    s.appendRecord("07.12.20261430817");
    // The removal rewrites the whole file, and that write carries no mark.
    s.removeRecord("06.12.20261430816");
    QCOMPARE(bytesOf(data() + "zamanlar.000"),
             QByteArray("05.12.20261430815\r\n07.12.20261430817\r\n"));
}

void tst_DataFiles::noteWithByteOrderMarkIsUtf8() {
    // The note file starts with a mark and ends with CRLF.
    put(data() + "815", "\xEF\xBB\xBF" + QStringLiteral("çay ğü ş €").toUtf8() + "\r\n");
    // Both the mark and the trailing line end are gone from the text shown, and the non-ASCII
    // letters decode as UTF-8.
    QCOMPARE(store().readNote("815"), QStringLiteral("çay ğü ş €"));
}

void tst_DataFiles::longNoteIsReadInPart() {
    // One mebibyte of text, far past the shown bound.
    const QByteArray note = QByteArray(1024 * 1024, 'n') + "\r\n";
    put(data() + "815", note);
    const QString shown = store().readNote("815");
    // The shown text is cut to kLongestShownNote characters, with one ellipsis character added
    // after them.
    QCOMPARE(shown.size(), TaskStore::kLongestShownNote + 1);
    QVERIFY(shown.endsWith(QChar(0x2026)));
    // Reading only part of a note never shortens its file.
    QCOMPARE(bytesOf(data() + "815"), note);
    // A note just short of the bound is read whole.
    put(data() + "816", QByteArray(TaskStore::kLongestShownNote - 2, 'k') + "\r\n");
    QCOMPARE(store().readNote("816"), QString(TaskStore::kLongestShownNote - 2, 'k'));
}

void tst_DataFiles::relativeDataFolderIsUnderHome() {
    // A relative folder is placed under the home folder, an absolute one passes unchanged, and an
    // empty one stays empty.
    QCOMPARE(absoluteDataFolder("notlar/"), QDir::homePath() + "/notlar/");
    QCOMPARE(absoluteDataFolder("/srv/notlar/"), QStringLiteral("/srv/notlar/"));
    QCOMPARE(absoluteDataFolder(QString()), QString());
    SettingsStore settings(dir_->path() + "/ayarlar.conf");
    // A folder stored in the settings goes through the same resolution when it is read back.
    QVERIFY(settings.write(SettingKeys::startSection(), SettingKeys::dataFolder(), "notlar/"));
    QCOMPARE(settings.dataFolder(), QDir::homePath() + "/notlar/");
}

QTEST_GUILESS_MAIN(tst_DataFiles)
#include "tst_datafiles.moc"
