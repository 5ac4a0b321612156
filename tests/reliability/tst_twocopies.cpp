// Two copies of the real program started at the same instant on a virtual
// display: exactly one keeps running, the other waits in its box titled
// "Velmorıcı" and ends once it is answered. A copy killed outright leaves a
// lock that does not keep the next copy from starting. A copy with another
// runtime folder, or none, is refused all the same: the data folder is
// locked from inside.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <csignal>

class tst_TwoCopies : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void exactlyOneOfTwoKeepsRunning();
    void lockOfKilledCopyDoesNotBlock();
    void copyWithAnotherRuntimeFolderIsRefused();

private:
    QProcess* startCopy(const QProcessEnvironment* environment = nullptr);
    qint64 lockHolder() const;
    QStringList boxWindows(qint64 pid) const;

    QTemporaryDir dir_;
    QProcess display_;
    QString displayName_;
    QProcessEnvironment environment_;
    QString program_;
    QList<QProcess*> copies_;
};

namespace {

QString run(const QString& program, const QStringList& arguments,
            const QProcessEnvironment& environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    process.waitForFinished(10000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

bool running(QProcess* p) {
    return p->state() == QProcess::Running;
}

// Waits for a condition without sleeping through more than it needs.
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

} // namespace

void tst_TwoCopies::initTestCase() {
    if (QStandardPaths::findExecutable("Xvfb").isEmpty() ||
        QStandardPaths::findExecutable("xdotool").isEmpty())
        QSKIP("Xvfb and xdotool are needed for the two-copy test");
    QVERIFY(dir_.isValid());
    const QString home = dir_.path() + "/home";
    const QString runtime = dir_.path() + "/runtime";
    QDir().mkpath(home);
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The program keeps its marker file beside itself: a copy of its own.
    QDir().mkpath(dir_.path() + "/program");
    program_ = dir_.path() + "/program/velmorici";
    QVERIFY(QFile::copy(QStringLiteral(VELMORICI_PROGRAM), program_));

    // Without -noreset the server starts over each time its last client
    // leaves, and refuses the next copy that connects meanwhile.
    display_.start(
        "Xvfb", {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-noreset"});
    QVERIFY(display_.waitForStarted(5000));
    QVERIFY(waitFor([this] { return display_.waitForReadyRead(100); }, 10000));
    displayName_ = ":" + QString::fromLatin1(display_.readAllStandardOutput()).trimmed();

    environment_ = QProcessEnvironment::systemEnvironment();
    environment_.insert("DISPLAY", displayName_);
    environment_.insert("HOME", home);
    environment_.insert("XDG_RUNTIME_DIR", runtime);
    environment_.insert("XDG_CONFIG_HOME", home + "/.config");
    environment_.insert("XDG_DATA_HOME", home + "/.local/share");
    environment_.insert("QT_QPA_PLATFORM", "xcb");
    environment_.insert("LC_ALL", "C.UTF-8");
    // No session bus: the program must not start a lasting one of its own.
    environment_.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + dir_.path() + "/no-bus");
    environment_.remove("WAYLAND_DISPLAY");
}

void tst_TwoCopies::cleanupTestCase() {
    for (QProcess* p : std::as_const(copies_)) {
        if (running(p)) {
            p->kill();
            p->waitForFinished(5000);
        }
        delete p;
    }
    if (display_.state() == QProcess::Running) {
        display_.terminate();
        display_.waitForFinished(5000);
    }
}

QProcess* tst_TwoCopies::startCopy(const QProcessEnvironment* environment) {
    auto* p = new QProcess;
    p->setProcessEnvironment(environment ? *environment : environment_);
    p->setProcessChannelMode(QProcess::ForwardedChannels);
    p->start(program_, {});
    copies_ << p;
    return p;
}

// The process that holds the single-copy lock, as the lock file names it.
qint64 tst_TwoCopies::lockHolder() const {
    QFile lock(environment_.value("XDG_RUNTIME_DIR") + "/velmorici.lock");
    if (!lock.open(QIODevice::ReadOnly))
        return 0;
    return lock.readLine().trimmed().toLongLong();
}

QStringList tst_TwoCopies::boxWindows(qint64 pid) const {
    const QString found = run("xdotool",
                              {"search", "--onlyvisible", "--pid", QString::number(pid), "--name",
                               QStringLiteral("^Velmorıcı$")},
                              environment_);
    return found.isEmpty() ? QStringList() : found.split('\n');
}

void tst_TwoCopies::exactlyOneOfTwoKeepsRunning() {
    QProcess* first = startCopy();
    QProcess* second = startCopy();
    QVERIFY(first->waitForStarted(5000));
    QVERIFY(second->waitForStarted(5000));

    // Both start with the splash window; once it hands over, one holds the
    // lock and the other shows "Velmorıcı programı zaten çalışıyor!" and
    // waits in that box.
    QVERIFY2(waitFor(
                 [&] {
                     return lockHolder() == first->processId() ||
                            lockHolder() == second->processId();
                 },
                 20000),
             "no copy took the single-copy lock");
    QProcess* kept = lockHolder() == first->processId() ? first : second;
    QProcess* refused = kept == first ? second : first;
    QStringList boxes;
    QVERIFY2(waitFor(
                 [&] {
                     boxes = boxWindows(refused->processId());
                     return !boxes.isEmpty();
                 },
                 20000),
             "the refused copy shows no box titled Velmorıcı");
    QVERIFY(running(refused));
    QVERIFY(running(kept));

    // Answering the box ends the refused copy; the other runs on. The box
    // may take a moment to take keys on a slow machine: answer until it ends.
    QVERIFY2(
        waitFor(
            [&] {
                for (const QString& box : boxWindows(refused->processId()))
                    run("xdotool", {"windowfocus", "--sync", box, "key", "Return"}, environment_);
                return refused->waitForFinished(1000);
            },
            30000),
        "the refused copy did not end after its box");
    QThread::msleep(500);
    QVERIFY(running(kept));
    QCOMPARE(lockHolder(), kept->processId());
}

void tst_TwoCopies::lockOfKilledCopyDoesNotBlock() {
    QProcess* holder = nullptr;
    for (QProcess* p : std::as_const(copies_))
        if (running(p) && p->processId() == lockHolder())
            holder = p;
    if (!holder) {
        holder = startCopy();
        QVERIFY(waitFor([&] { return lockHolder() == holder->processId(); }, 20000));
    }
    ::kill(pid_t(holder->processId()), SIGKILL);
    QVERIFY(holder->waitForFinished(5000));
    // The lock file is still there, naming a process that is gone.
    QVERIFY(QFile::exists(environment_.value("XDG_RUNTIME_DIR") + "/velmorici.lock"));

    QProcess* next = startCopy();
    QVERIFY(next->waitForStarted(5000));
    QVERIFY2(waitFor([&] { return lockHolder() == next->processId(); }, 20000),
             "the next copy did not take over the lock of the killed one");
    QThread::msleep(500);
    QVERIFY(running(next));
}

void tst_TwoCopies::copyWithAnotherRuntimeFolderIsRefused() {
    QProcess* holder = nullptr;
    for (QProcess* p : std::as_const(copies_))
        if (running(p) && p->processId() == lockHolder())
            holder = p;
    if (!holder) {
        holder = startCopy();
        QVERIFY(waitFor([&] { return lockHolder() == holder->processId(); }, 20000));
    }
    const QString taskFile = environment_.value("XDG_DATA_HOME") + "/Velmor/zamanlar.000";
    QVERIFY(waitFor([&] { return QFile::exists(taskFile); }, 20000));

    const QString otherRuntime = dir_.path() + "/runtime2";
    QDir().mkpath(otherRuntime);
    QFile::setPermissions(otherRuntime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    for (const QString& runtime : {otherRuntime, QString()}) {
        QProcessEnvironment environment = environment_;
        if (runtime.isEmpty())
            environment.remove("XDG_RUNTIME_DIR");
        else
            environment.insert("XDG_RUNTIME_DIR", runtime);
        QProcess* other = startCopy(&environment);
        QVERIFY(other->waitForStarted(5000));
        QVERIFY2(waitFor([&] { return !boxWindows(other->processId()).isEmpty(); }, 20000),
                 qPrintable("a copy with runtime folder '" + runtime + "' shows no box"));
        QVERIFY2(waitFor(
                     [&] {
                         for (const QString& box : boxWindows(other->processId()))
                             run("xdotool", {"windowfocus", "--sync", box, "key", "Return"},
                                 environment_);
                         return other->waitForFinished(1000);
                     },
                     30000),
                 "the refused copy did not end after its box");
        QCOMPARE(other->exitCode(), 0);
        QVERIFY(running(holder));
    }
}

QTEST_GUILESS_MAIN(tst_TwoCopies)
#include "tst_twocopies.moc"
