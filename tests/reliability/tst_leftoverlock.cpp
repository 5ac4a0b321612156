// A lock file left by a copy killed before it could write who holds it
// (or written on a full disk) names no process; it must not refuse every
// later start, while a lock naming a running copy still does.
#include "shell/singleinstance.h"

#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>
#include <QTest>

class tst_LeftoverLock : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void lockNamingNoOneDoesNotBlock_data();
    void lockNamingNoOneDoesNotBlock();
    void lockOfRunningCopyStillRefuses();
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

QTEST_GUILESS_MAIN(tst_LeftoverLock)
#include "tst_leftoverlock.moc"
