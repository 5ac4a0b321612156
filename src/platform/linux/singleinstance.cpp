#include "platform/linux/singleinstance.h"

#include "platform/linux/showrequestsocket.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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
    : path_(lockPath.isEmpty() ? defaultLockPath() : lockPath),
      lock_(std::make_unique<QLockFile>(path_)) {
    // Only a lock whose process is gone is stale, however old it is.
    lock_->setStaleLockTime(0);
}

SingleInstance::~SingleInstance() {
    // The socket file goes with the socket; the lock with the lock file.
    socket_.reset();
}

bool SingleInstance::acquire() {
    if (lock_->tryLock(0))
        return true;
    // Removing a stale lock, the lock file takes a helper lock of its own
    // beside it, which goes stale only after half a minute when a copy was
    // killed before it could name itself in it. Such a helper lock, still
    // empty after a moment, is left over too.
    const QString helper = path_ + QStringLiteral(".rmlock");
    if (QFileInfo::exists(helper) && QFileInfo(helper).size() == 0) {
        QThread::msleep(500);
        if (QFileInfo::exists(helper) && QFileInfo(helper).size() == 0)
            QFile::remove(helper);
        if (lock_->tryLock(0))
            return true;
    }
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

QString SingleInstance::socketPath() const {
    QString path = path_;
    if (path.endsWith(QLatin1String(".lock")))
        path.chop(5);
    return path + QStringLiteral(".socket");
}

void SingleInstance::answerShowRequests(std::function<void()> handler) {
    if (!lock_->isLocked())
        return;
    auto socket = std::make_unique<ShowRequestSocket>(socketPath());
    if (socket->listen(std::move(handler)))
        socket_ = std::move(socket);
}

bool SingleInstance::askRunningCopyToShow() {
    return ShowRequestSocket::sendShowRequest(socketPath());
}
