// The rebuild's shortcut for a task file that holds just what the lists
// hold: whenever it takes a file, the lists must end up exactly as a full
// load of that file would leave them; whenever it refuses one, they must be
// left untouched for the full load.
#include "core/store/codepage.h"
#include "core/store/pendingtasks.h"
#include "core/store/taskloading.h"
#include "core/store/taskstore.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

namespace {

const QDateTime kLoaded(QDate(2026, 12, 5), QTime(14, 5));

// Tasks around the moment of loading, several at one minute, some past.
QByteArrayList taskLines() {
    QByteArrayList lines;
    const char* moments[] = {"04.12.20260900", "05.12.20261400", "05.12.20261405",
                             "05.12.20261406", "05.12.20261410", "05.12.20261410",
                             "31.12.20262359", "01.01.20270000", "15.06.20301200"};
    int number = 17;
    for (const char* moment : moments)
        for (int k = 0; k < 3; ++k)
            lines << QByteArray(moment) + QByteArray::number(number++ * 7919 % 99999998 + 1);
    lines << "05.12.20261410" + QByteArray::number(17 * 7919 + 1); // the same task twice
    return lines;
}

QByteArray fileOf(const QByteArrayList& lines, const QByteArray& lineEnd = "\r\n") {
    QByteArray file;
    for (const QByteArray& line : lines)
        file += line + lineEnd;
    return file;
}

void loadInFull(PendingTasks& tasks, const QByteArray& file, const QDateTime& now) {
    tasks.replaceAll(
        loadTaskLines(splitLines(decode1254(file)), now, [](const Failure&) {}).entries);
}

QStringList shown(const PendingTasks& tasks) {
    QStringList list;
    for (int i = 0; i < tasks.count(); ++i)
        list << tasks.display(i) + QLatin1Char('|') + tasks.record(i);
    return list;
}

// Takes `file` either way and checks the outcome against a full load.
bool refreshAndCheck(PendingTasks& tasks, const QByteArray& file, const QDateTime& now) {
    const QStringList before = shown(tasks);
    QSignalSpy reset(&tasks, &QAbstractItemModel::modelReset);
    const bool taken = tasks.refreshFromSameFile(file, now);
    if (taken) {
        PendingTasks full;
        loadInFull(full, file, now);
        [&] {
            QCOMPARE(shown(tasks), shown(full));
            QCOMPARE(reset.size(), 1);
        }();
    } else {
        [&] {
            QCOMPARE(shown(tasks), before);
            QCOMPARE(reset.size(), 0);
        }();
    }
    return taken;
}

} // namespace

class tst_SameFileRefresh : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void takesOnlyTheListedTasks_data();
    void takesOnlyTheListedTasks();
    void refusesWhileASavedTaskIsSpelledOut();
    void anyChangedFileEndsAsAFullLoad();
};

void tst_SameFileRefresh::takesOnlyTheListedTasks_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<bool>("taken");

    const QByteArrayList lines = taskLines();
    QByteArrayList sorted = lines;
    // The list's order: by year, month, day, then hour and minute.
    auto moment = [](const QByteArray& line) {
        return line.mid(6, 4) + line.mid(3, 2) + line.left(2) + line.mid(10, 4);
    };
    std::sort(sorted.begin(), sorted.end(), [&moment](const QByteArray& a, const QByteArray& b) {
        return moment(a) != moment(b) ? moment(a) < moment(b) : a < b;
    });
    QByteArrayList reversed(lines.rbegin(), lines.rend());
    QByteArrayList changed = lines;
    changed[4][13] = '9';
    QByteArrayList missing = lines;
    missing.removeAt(7);
    QByteArrayList doubled = lines;
    doubled.insert(3, lines[3]);
    QByteArrayList added = lines;
    added << "05.12.20261410123";
    QByteArrayList empty = lines;
    empty.insert(5, QByteArray());
    QByteArrayList spaced = lines;
    spaced[2] += ' ';
    QByteArrayList nonAscii = lines;
    nonAscii[2] += "\xfd";
    QByteArrayList bareCr = lines;
    bareCr[2] += '\r';

    QTest::newRow("unchanged") << fileOf(lines) << kLoaded << true;
    QTest::newRow("in list order") << fileOf(sorted) << kLoaded << true;
    QTest::newRow("in reverse order") << fileOf(reversed) << kLoaded << true;
    QTest::newRow("later: more tasks are past") << fileOf(lines) << kLoaded.addSecs(6 * 60) << true;
    QTest::newRow("next year: all are past") << fileOf(lines) << kLoaded.addYears(5) << true;
    QTest::newRow("LF line ends") << fileOf(lines, "\n") << kLoaded << true;
    QTest::newRow("no line end at the end") << fileOf(lines).chopped(2) << kLoaded << true;
    QTest::newRow("a line changed") << fileOf(changed) << kLoaded << false;
    QTest::newRow("a line missing") << fileOf(missing) << kLoaded << false;
    QTest::newRow("a line twice") << fileOf(doubled) << kLoaded << false;
    QTest::newRow("a line added") << fileOf(added) << kLoaded << false;
    QTest::newRow("an empty line") << fileOf(empty) << kLoaded << false;
    QTest::newRow("a trailing space") << fileOf(spaced) << kLoaded << false;
    QTest::newRow("a letter beyond ASCII") << fileOf(nonAscii) << kLoaded << false;
    QTest::newRow("a CR left in a line") << fileOf(bareCr, "\r\r\n") << kLoaded << false;
    QTest::newRow("emptied") << QByteArray() << kLoaded << false;
}

void tst_SameFileRefresh::takesOnlyTheListedTasks() {
    QFETCH(QByteArray, file);
    QFETCH(QDateTime, now);
    QFETCH(bool, taken);
    PendingTasks tasks;
    loadInFull(tasks, fileOf(taskLines()), kLoaded);
    QCOMPARE(refreshAndCheck(tasks, file, now), taken);
}

// A saved task is listed with its display entry spelled out until the next
// full load; the shortcut leaves such lists to it.
void tst_SameFileRefresh::refusesWhileASavedTaskIsSpelledOut() {
    const QByteArrayList lines = taskLines();
    PendingTasks tasks;
    loadInFull(tasks, fileOf(lines), kLoaded);
    tasks.insertSorted(QStringLiteral("06.12.2026 - 08:30"), QStringLiteral("06.12.20260830555"));
    const QByteArray saved = fileOf(lines + QByteArrayList{"06.12.20260830555"});
    QVERIFY(!refreshAndCheck(tasks, saved, kLoaded));

    loadInFull(tasks, saved, kLoaded);
    QVERIFY(refreshAndCheck(tasks, saved, kLoaded));
    // Empty lists and an empty file agree as well.
    PendingTasks none;
    QVERIFY(refreshAndCheck(none, QByteArray(), kLoaded));
}

// Random edits of a file, the way a hand or another program might make them.
void tst_SameFileRefresh::anyChangedFileEndsAsAFullLoad() {
    QRandomGenerator random(1254);
    const QByteArrayList lines = taskLines();
    int taken = 0;
    for (int round = 0; round < 400; ++round) {
        PendingTasks tasks;
        loadInFull(tasks, fileOf(lines), kLoaded);
        QByteArrayList edited = lines;
        const int edits = random.bounded(0, 3);
        for (int e = 0; e < edits; ++e) {
            const int at = random.bounded(0, int(edited.size()));
            switch (random.bounded(0, 5)) {
            case 0:
                edited.swapItemsAt(at, random.bounded(0, int(edited.size())));
                break;
            case 1:
                edited.removeAt(at);
                break;
            case 2:
                edited.insert(at, edited[at]);
                break;
            case 3:
                edited[at][random.bounded(0, int(edited[at].size()))] =
                    char(random.bounded(32, 127));
                break;
            default:
                edited.move(at, int(edited.size()) - 1);
                break;
            }
            if (edited.isEmpty())
                edited = lines;
        }
        const QDateTime now = kLoaded.addSecs(random.bounded(0, 20) * 60);
        taken += refreshAndCheck(tasks, fileOf(edited), now) ? 1 : 0;
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(QStringLiteral("round %1").arg(round)));
    }
    // Swaps and moves keep the tasks: the shortcut must have had its share.
    QVERIFY(taken > 50);
}

QTEST_GUILESS_MAIN(tst_SameFileRefresh)
#include "tst_samefilerefresh.moc"
