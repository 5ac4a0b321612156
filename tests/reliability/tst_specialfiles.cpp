// The real program on a virtual display with a pipe or a link where one of
// its data files should be: the start never hangs on a pipe, and nothing is
// written through a link to a file outside the data folder.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <sys/stat.h>

// Starts the real program against one shared Xvfb display, with a fresh home for each data row
// whose data folder holds a pipe or a link under a data file's name. initTestCase must run first:
// it copies the program, starts the display and builds environment_, which each row copies and
// extends.
class tst_SpecialFiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void pipeOrLinkEndsTheStartWithItsBox_data();
    void pipeOrLinkEndsTheStartWithItsBox();

private:
    QTemporaryDir dir_;
    QProcess display_;
    // The base environment for every start holds the display, the X11 platform, a fixed locale and
    // an unreachable session bus; each row adds its own home folders.
    QProcessEnvironment environment_;
    QString program_;
};

namespace {

// Waits at most 10 s and returns the trimmed standard output. It is empty when the program printed
// nothing, as xdotool does when no window matches.
QString run(const QString& program, const QStringList& arguments,
            const QProcessEnvironment& environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    process.waitForFinished(10000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// Polls every 100 ms and runs the condition at least once. The deadline is checked only after a
// failed try, so a slow condition can run past it by its own duration.
template <typename Condition> bool waitFor(Condition condition, int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > milliseconds)
            return false;
        QThread::msleep(100);
    }
    return true;
}

// xdotool prints one window id per line, limited to visible windows of that process whose title
// matches the regular expression.
QStringList windowsNamed(qint64 pid, const QString& name, const QProcessEnvironment& env) {
    const QString found = run(
        "xdotool", {"search", "--onlyvisible", "--pid", QString::number(pid), "--name", name}, env);
    return found.isEmpty() ? QStringList() : found.split('\n');
}

} // namespace

void tst_SpecialFiles::initTestCase() {
    if (QStandardPaths::findExecutable("Xvfb").isEmpty() ||
        QStandardPaths::findExecutable("xdotool").isEmpty())
        QSKIP("Xvfb and xdotool are needed for the special-file test");
    QVERIFY(dir_.isValid());
    QDir().mkpath(dir_.path() + "/program");
    program_ = dir_.path() + "/program/velmorici";
    QVERIFY(QFile::copy(QStringLiteral(VELMORICI_PROGRAM), program_));
    // Without -noreset the server starts over each time its last client
    // leaves, and refuses the next copy that connects meanwhile.
    display_.start(
        "Xvfb", {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-noreset"});
    QVERIFY(display_.waitForStarted(5000));
    // With -displayfd 1, Xvfb writes its display number to standard output once it accepts
    // clients. So the first readable output means the display is ready, and it carries the number
    // for DISPLAY.
    QVERIFY(waitFor([this] { return display_.waitForReadyRead(100); }, 10000));
    environment_ = QProcessEnvironment::systemEnvironment();
    environment_.insert("DISPLAY",
                        ":" + QString::fromLatin1(display_.readAllStandardOutput()).trimmed());
    environment_.insert("QT_QPA_PLATFORM", "xcb");
    environment_.insert("LC_ALL", "C.UTF-8");
    // This socket path is never created, so any client looking for a session bus finds none.
    environment_.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + dir_.path() + "/no-bus");
    // With WAYLAND_DISPLAY removed and xcb forced, the program's windows appear on the Xvfb
    // display, where xdotool can find them.
    environment_.remove("WAYLAND_DISPLAY");
}

void tst_SpecialFiles::cleanupTestCase() {
    if (display_.state() == QProcess::Running) {
        display_.terminate();
        display_.waitForFinished(5000);
    }
}

void tst_SpecialFiles::pipeOrLinkEndsTheStartWithItsBox_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("pipe");
    // There are two pipe rows under different names, and one row where the data file is a symbolic
    // link to a file outside the data folder.
    QTest::newRow("pipe named zamanlar.sil") << "zamanlar.sil" << true;
    QTest::newRow("pipe named zamanlar.000") << "zamanlar.000" << true;
    QTest::newRow("link named zamanlar.000") << "zamanlar.000" << false;
}

void tst_SpecialFiles::pipeOrLinkEndsTheStartWithItsBox() {
    QFETCH(QString, name);
    QFETCH(bool, pipe);
    // A home of its own for each case.
    const QString home = dir_.path() + "/" + QString(QTest::currentDataTag()).replace(' ', '_');
    const QString data = home + "/.local/share/Velmor/";
    QVERIFY(QDir().mkpath(data));
    QVERIFY(QDir().mkpath(home + "/runtime"));
    QFile::setPermissions(home + "/runtime",
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString outside = home + "/outside";
    QFile outsideFile(outside);
    // This file's known content is read back at the end, to show that nothing was written through
    // the link.
    QVERIFY(outsideFile.open(QIODevice::WriteOnly));
    outsideFile.write("dokunulmaz\n");
    outsideFile.close();
    if (pipe)
        QCOMPARE(::mkfifo(QFile::encodeName(data + name).constData(), 0600), 0);
    else
        QVERIFY(QFile::link(outside, data + name));
    QProcessEnvironment env = environment_;
    env.insert("HOME", home);
    env.insert("XDG_RUNTIME_DIR", home + "/runtime");
    env.insert("XDG_CONFIG_HOME", home + "/.config");
    env.insert("XDG_DATA_HOME", home + "/.local/share");

    QProcess copy;
    copy.setProcessEnvironment(env);
    copy.setProcessChannelMode(QProcess::ForwardedChannels);
    copy.start(program_, {});
    QVERIFY(copy.waitForStarted(5000));
    // The data folder cannot be used: its box comes up, and OK ends the
    // program. A loaded machine may take its time over the splash.
    QVERIFY2(
        waitFor([&] { return !windowsNamed(copy.processId(), "^Önemli HATA$", env).isEmpty(); },
                90000),
        "no box about the data folder came up");
    // Focuses each matching box and presses Return, then gives the program a second to exit. This
    // repeats until the program ends, so a box not yet taking keys is simply answered again.
    QVERIFY2(waitFor(
                 [&] {
                     for (const QString& box : windowsNamed(copy.processId(), "^Önemli HATA$", env))
                         run("xdotool", {"windowfocus", "--sync", box, "key", "Return"}, env);
                     return copy.waitForFinished(1000);
                 },
                 30000),
             "the program did not end after its box");
    // Answering the box ends the program with exit code 1.
    QCOMPARE(copy.exitCode(), 1);
    QFile check(outside);
    QVERIFY(check.open(QIODevice::ReadOnly));
    QCOMPARE(check.readAll(), QByteArray("dokunulmaz\n"));
    // The name in the data folder is left as it was: still a link in the link row, and not a link
    // in the pipe rows.
    QVERIFY(QFileInfo(data + name).isSymLink() != pipe);
}

QTEST_GUILESS_MAIN(tst_SpecialFiles)
#include "tst_specialfiles.moc"
