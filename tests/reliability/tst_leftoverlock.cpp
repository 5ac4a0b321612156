// A lock file left by a copy killed before it could write who holds it
// (or written on a full disk) names no process; it must not refuse every
// later start, while a lock naming a running copy still does.
#include "platform/linux/singleinstance.h"

#include <QFile>
#include <QLockFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

class tst_LeftoverLock : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void lockNamingNoOneDoesNotBlock_data();
    void lockNamingNoOneDoesNotBlock();
    void lockOfRunningCopyStillRefuses();
    void deadCopysLockWithEmptyHelperLockDoesNotBlock();
};

Q_DECLARE_METATYPE(QByteArray)

void tst_LeftoverLock::lockNamingNoOneDoesNotBlock_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("cut short") << QByteArray("12");
    QTest::newRow("garbage") << QByteArray("\xff\xfe\0\x01 not a number\n", 19);
}

void tst_LeftoverLock::lockNamingNoOneDoesNotBlock() {
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    const QString path = dir.path() + "/velmorici.lock";
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    SingleInstance instance(path);
    QVERIFY(instance.acquire());
    // It holds the lock now: the next copy is refused.
    SingleInstance next(path);
    QVERIFY(!next.acquire());
}

void tst_LeftoverLock::lockOfRunningCopyStillRefuses() {
    QTemporaryDir dir;
    const QString path = dir.path() + "/velmorici.lock";
    QLockFile running(path);
    QVERIFY(running.tryLock(0));
    SingleInstance instance(path);
    QVERIFY(!instance.acquire());
}

// A copy killed while it removed a dead copy's lock leaves the helper lock
// "<lock>.rmlock" empty beside it; the lock itself names a process that is
// gone.
void tst_LeftoverLock::deadCopysLockWithEmptyHelperLockDoesNotBlock() {
    QTemporaryDir dir;
    const QString path = dir.path() + "/velmorici.lock";
    QFile lock(path);
    QVERIFY(lock.open(QIODevice::WriteOnly));
    lock.write("4194302\nvelmorici\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    lock.close();
    QFile helper(path + ".rmlock");
    QVERIFY(helper.open(QIODevice::WriteOnly));
    helper.close();
    SingleInstance instance(path);
    QVERIFY(instance.acquire());
    SingleInstance next(path);
    QVERIFY(!next.acquire());
}

QTEST_GUILESS_MAIN(tst_LeftoverLock)
#include "tst_leftoverlock.moc"
