#include "singleinstance.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>

namespace {

QString defaultLockPath() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder + QStringLiteral("/velmorici.lock");
}

} // namespace

SingleInstance::SingleInstance(const QString& lockPath)
    : lock_(std::make_unique<QLockFile>(lockPath.isEmpty() ? defaultLockPath() : lockPath)) {
    // Only a lock whose process is gone is stale, however old it is.
    lock_->setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::acquire() {
    if (lock_->tryLock(0))
        return true;
    // Only a lock held by a running copy refuses the start; a lock that
    // cannot be made at all (its folder missing or not writable) must not
    // keep the program from ever starting.
    if (lock_->error() != QLockFile::LockFailedError)
        return true;
    // A copy killed between making the lock file and writing its process
    // number into it (or on a full disk) leaves a lock that names no one and
    // would refuse every later start. A running copy writes its number at
    // once, so a lock that still names no one after a moment is left over.
    qint64 pid = 0;
    QString host;
    QString application;
    for (int attempt = 0; attempt < 10; ++attempt) {
        if (lock_->getLockInfo(&pid, &host, &application))
            return false;
        QThread::msleep(50);
    }
    if (lock_->getLockInfo(&pid, &host, &application))
        return false;
    lock_->removeStaleLockFile();
    return lock_->tryLock(0) || lock_->error() != QLockFile::LockFailedError;
}
