// One running copy per user: a second copy is refused while the first lives,
// and a lock left by a copy that died does not block the next start.
//
// The other copy is this test program started again with "--hold-lock
// <path>": it takes the lock, says so on its output and waits to be killed.
#include "platform/linux/singleinstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

int holdLock(const QString& path) {
    SingleInstance instance(path);
    if (!instance.acquire()) {
        std::fputs("refused\n", stdout);
        std::fflush(stdout);
        return 1;
    }
    std::fputs("locked\n", stdout);
    std::fflush(stdout);
    for (;;)
        ::pause(); // until killed
}

} // namespace

class tst_SingleInstance : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void secondCopyIsRefusedWhileTheFirstLives();
    void otherProcessHoldingTheLockRefusesThisOne();
    void lockOfAKilledCopyDoesNotBlock();
    void lockThatCannotBeMadeDoesNotBlock();

private:
    // Starts another copy holding the lock; returns once it holds it.
    bool startHolder(QProcess& holder, const QString& lockPath);
};

bool tst_SingleInstance::startHolder(QProcess& holder, const QString& lockPath) {
    holder.setProgram(QCoreApplication::applicationFilePath());
    holder.setArguments({QStringLiteral("--hold-lock"), lockPath});
    holder.start();
    if (!holder.waitForStarted(30000))
        return false;
    while (!holder.canReadLine())
        if (!holder.waitForReadyRead(30000))
            return false;
    return holder.readLine().trimmed() == "locked";
}

void tst_SingleInstance::secondCopyIsRefusedWhileTheFirstLives() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.path() + QStringLiteral("/velmorici.lock");
    {
        SingleInstance first(path);
        QVERIFY(first.acquire());
        SingleInstance second(path);
        QVERIFY(!second.acquire());
        QVERIFY(!second.acquire());
    }
    // Once the first copy has ended, the next one starts.
    SingleInstance next(path);
    QVERIFY(next.acquire());
}

void tst_SingleInstance::otherProcessHoldingTheLockRefusesThisOne() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.path() + QStringLiteral("/velmorici.lock");
    QProcess holder;
    QVERIFY(startHolder(holder, path));
    SingleInstance second(path);
    QVERIFY(!second.acquire());
    holder.kill();
    holder.waitForFinished(30000);
}

void tst_SingleInstance::lockOfAKilledCopyDoesNotBlock() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.path() + QStringLiteral("/velmorici.lock");
    QProcess holder;
    QVERIFY(startHolder(holder, path));
    // SIGKILL: the copy gets no chance to remove its lock file.
    ::kill(pid_t(holder.processId()), SIGKILL);
    QVERIFY(holder.waitForFinished(30000));
    QCOMPARE(holder.exitStatus(), QProcess::CrashExit);
    QVERIFY(QFileInfo::exists(path));

    SingleInstance next(path);
    QVERIFY(next.acquire());
    // And this copy now keeps others out in turn.
    SingleInstance third(path);
    QVERIFY(!third.acquire());
}

void tst_SingleInstance::lockThatCannotBeMadeDoesNotBlock() {
    // A runtime folder that is gone: no copy can hold a lock there, so
    // none is running.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    SingleInstance instance(dir.path() + QStringLiteral("/missing/velmorici.lock"));
    QVERIFY(instance.acquire());
    QVERIFY(!QFileInfo::exists(dir.path() + QStringLiteral("/missing")));
    if (::geteuid() == 0)
        return; // the superuser writes into read-only folders
    const QString readOnly = dir.path() + QStringLiteral("/readonly");
    QVERIFY(QDir().mkdir(readOnly));
    QVERIFY(QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ExeOwner));
    SingleInstance refusedFolder(readOnly + QStringLiteral("/velmorici.lock"));
    QVERIFY(refusedFolder.acquire());
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

int main(int argc, char** argv) {
    if (argc == 3 && qstrcmp(argv[1], "--hold-lock") == 0) {
        QCoreApplication app(argc, argv);
        return holdLock(QString::fromLocal8Bit(argv[2]));
    }
    QCoreApplication app(argc, argv);
    tst_SingleInstance test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_singleinstance.moc"
