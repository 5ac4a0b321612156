// The program killed at any moment never loses a task: a driver saves,
// deletes, raises, reschedules and edits tasks, some of them repeating,
// through the program's own handlers, edits the task file by hand between
// them, and is killed with SIGKILL at random moments, again and again. After
// each kill the task file holds only whole records, exactly the records
// before or after the change that was cut short (with raised tasks not yet answered, which a start
// puts back, at most once each; so no hand edit is undone and no confirmed save lost), no task
// twice, and every record still has its note; the side file of repeat rules is whole, and the
// listed tasks' rules are those before or after the change, so no repeating task lost its series
// and none is doubled (a raised task put back does not repeat beside its next occurrence).
#include "core/repeat/repeatfile.h"
#include "core/store/taskrecord.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <csignal>

class tst_CrashKill : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void killedAtRandomMomentsLosesNothing();
};

namespace {

QStringList sortedLines(QStringList lines) {
    lines.sort();
    return lines;
}

struct Expected {
    QStringList before;
    QStringList after;
    QStringList raised;
    QStringList rulesBefore;
    QStringList rulesAfter;
};

Expected readExpected(const QString& path) {
    Expected e;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return e;
    QStringList* into = nullptr;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line == "before")
            into = &e.before;
        else if (line == "after")
            into = &e.after;
        else if (line == "raised")
            into = &e.raised;
        else if (line == "rulesbefore")
            into = &e.rulesBefore;
        else if (line == "rulesafter")
            into = &e.rulesAfter;
        else if (!line.isEmpty() && into)
            into->append(QString::fromUtf8(line));
    }
    return e;
}

// Whether the records are the set, plus raised records put back by a start.
bool holdsSetPlusRaised(QStringList records, const QStringList& set, const QStringList& raised) {
    for (const QString& r : set) {
        const qsizetype at = records.indexOf(r);
        if (at < 0)
            return false;
        records.removeAt(at);
    }
    for (const QString& r : std::as_const(records))
        if (!raised.contains(r))
            return false;
    return true;
}

// Empty when the folder is whole; else what is wrong with it.
QString checkDataFolder(const QString& data, const Expected& expected, QStringList& records) {
    QFile file(data + "zamanlar.000");
    if (!file.open(QIODevice::ReadOnly))
        return "task file missing";
    const QByteArray bytes = file.readAll();
    if (!bytes.isEmpty() && !bytes.endsWith("\r\n"))
        return "task file ends in an unfinished line";
    static const QRegularExpression record("^\\d\\d\\.\\d\\d\\.\\d{4}\\d{4}[1-9]\\d{0,7}$");
    records.clear();
    for (const QByteArray& line : bytes.split('\n')) {
        if (line.isEmpty())
            continue;
        const QString text = QString::fromLatin1(line.chopped(line.endsWith('\r') ? 1 : 0));
        if (!record.match(text).hasMatch())
            return "damaged record: " + text;
        records << text;
    }
    QSet<QString> numbers;
    for (const QString& r : std::as_const(records)) {
        if (numbers.contains(r.mid(14)))
            return "task listed twice: " + r;
        numbers.insert(r.mid(14));
    }
    if (!holdsSetPlusRaised(records, expected.before, expected.raised) &&
        !holdsSetPlusRaised(records, expected.after, expected.raised))
        return "task file holds neither the records before nor those after the change:\n  " +
               sortedLines(records).join(' ') + "\n  before " + expected.before.join(' ') +
               "\n  after  " + expected.after.join(' ') + "\n  raised " + expected.raised.join(' ');
    for (const QString& r : std::as_const(records))
        if (!QFile::exists(data + r.mid(14)))
            return "record without its note: " + r;
    // The side file of raised tasks is whole too.
    QFile held(data + "zamanlar.bek");
    if (held.open(QIODevice::ReadOnly)) {
        const QByteArray heldBytes = held.readAll();
        if (!heldBytes.endsWith("\r\n"))
            return "raised tasks' file ends in an unfinished line";
        for (const QByteArray& line : heldBytes.split('\n')) {
            const QString text = QString::fromLatin1(line.chopped(line.endsWith('\r') ? 1 : 0));
            if (!text.isEmpty() && !record.match(text).hasMatch())
                return "damaged raised record: " + text;
        }
    }

    // The side file is whole, and holds for the listed tasks the rules of
    // before or of after the change.
    QFile side(data + "zamanlar.tkr");
    QByteArray sideBytes;
    if (side.open(QIODevice::ReadOnly))
        sideBytes = side.readAll();
    const RepeatFileContent content = readRepeatFile(sideBytes);
    if (content.problems)
        return "damaged side file line: " + content.firstProblem->line;
    QStringList listedRules;
    for (const QString& r : std::as_const(records))
        if (content.rules.contains(taskNumberOf(r)))
            listedRules << repeatFileLine(taskNumberOf(r), content.rules.value(taskNumberOf(r)));
    const auto restricted = [&records](const QStringList& lines) {
        QStringList kept;
        for (const QString& line : lines)
            for (const QString& r : records)
                if (line.section(';', 0, 0) == taskNumberOf(r))
                    kept << line;
        return sortedLines(kept);
    };
    const QStringList rules = sortedLines(listedRules);
    if (rules != restricted(expected.rulesBefore) && rules != restricted(expected.rulesAfter))
        return "the listed tasks' rules are neither those before nor after the change:\n  " +
               rules.join(' ') + "\n  before " + expected.rulesBefore.join(' ') + "\n  after  " +
               expected.rulesAfter.join(' ');
    return {};
}

} // namespace

void tst_CrashKill::killedAtRandomMomentsLosesNothing() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString data = dir.path() + "/data/";
    QRandomGenerator random(QRandomGenerator::global()->generate());
    const quint32 seed = random.generate();
    qInfo("seed %u", seed);
    random.seed(seed);

    QElapsedTimer elapsed;
    elapsed.start();
    int kills = 0;
    int changesSeen = 0;
    int raisedHeldSeen = 0;
    QStringList previous;
    // Two hundred kills, or as many as fit in 50 seconds on a slow machine.
    while (kills < 200 && (elapsed.elapsed() < 50000 || kills < 20)) {
        QProcess driver;
        driver.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        driver.start(QStringLiteral(VELMORICI_CRASHDRIVER),
                     {dir.path(), QString::number(kills + 1)});
        QVERIFY2(driver.waitForStarted(5000), "crash driver did not start");
        // Kill during the start now and then, else while it works.
        if (random.bounded(8) != 0)
            QVERIFY2(
                driver.waitForReadyRead(20000),
                qPrintable(QStringLiteral("crash driver never got ready (run %1, %2)")
                               .arg(kills + 1)
                               .arg(driver.state() == QProcess::Running
                                        ? QStringLiteral("still running")
                                        : QStringLiteral("ended with %1").arg(driver.exitCode()))));
        QThread::usleep(random.bounded(150000));
        QVERIFY(driver.state() == QProcess::Running);
        ::kill(pid_t(driver.processId()), SIGKILL);
        QVERIFY(driver.waitForFinished(5000));
        ++kills;

        const Expected expected = readExpected(dir.path() + "/expected");
        if (!QFile::exists(data + "zamanlar.000"))
            continue; // killed before the start made the folder
        QStringList records;
        const QString fault = checkDataFolder(data, expected, records);
        QVERIFY2(fault.isEmpty(), qPrintable(QString("after kill %1: %2").arg(kills).arg(fault)));
        if (records != previous)
            ++changesSeen;
        if (QFile::exists(data + "zamanlar.bek"))
            ++raisedHeldSeen;
        previous = records;
    }
    qInfo("%d kills in %lld ms, the task file changed between %d of them, %d left raised tasks "
          "held",
          kills, elapsed.elapsed(), changesSeen, raisedHeldSeen);
    // Some kills left raised tasks for the next start to put back.
    QVERIFY(raisedHeldSeen > 0);
    // The kills fell while changes were being made, not only at the start.
    QVERIFY(changesSeen > kills / 4);
}

QTEST_GUILESS_MAIN(tst_CrashKill)
#include "tst_crashkill.moc"
