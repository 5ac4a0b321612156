#include "platform/linux/singleinstance.h"

#include "platform/linux/showrequestsocket.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString defaultLockPath() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder + QStringLiteral("/velmorici.lock");
}

std::unique_ptr<QLockFile> makeLock(const QString& path) {
    auto lock = std::make_unique<QLockFile>(path);
    // Only a lock whose process is gone is stale, however old it is.
    lock->setStaleLockTime(0);
    return lock;
}

// Takes the lock, clearing what a copy killed at the wrong moment left.
InstanceLock::FolderLock take(QLockFile& lock, const QString& path) {
    using Result = InstanceLock::FolderLock;
    if (lock.tryLock(0))
        return Result::Taken;
    // Removing a stale lock, the lock file takes a helper lock of its own
    // beside it, which goes stale only after half a minute when a copy was
    // killed before it could name itself in it. Such a helper lock, still
    // empty after a moment, is left over too.
    const QString helper = path + QStringLiteral(".rmlock");
    if (QFileInfo::exists(helper) && QFileInfo(helper).size() == 0) {
        QThread::msleep(500);
        if (QFileInfo::exists(helper) && QFileInfo(helper).size() == 0)
            QFile::remove(helper);
        if (lock.tryLock(0))
            return Result::Taken;
    }
    if (lock.error() != QLockFile::LockFailedError)
        return Result::CannotBeMade;
    // A copy killed between making the lock file and writing its process
    // number into it (or on a full disk) leaves a lock that names no one and
    // would refuse every later start. A running copy writes its number at
    // once, so a lock that still names no one after a moment is left over.
    qint64 pid = 0;
    QString host;
    QString application;
    for (int attempt = 0; attempt < 10; ++attempt) {
        if (lock.getLockInfo(&pid, &host, &application))
            return Result::HeldByAnotherCopy;
        QThread::msleep(50);
    }
    if (lock.getLockInfo(&pid, &host, &application))
        return Result::HeldByAnotherCopy;
    lock.removeStaleLockFile();
    if (lock.tryLock(0))
        return Result::Taken;
    return lock.error() == QLockFile::LockFailedError ? Result::HeldByAnotherCopy
                                                      : Result::CannotBeMade;
}

} // namespace

SingleInstance::SingleInstance(const QString& lockPath)
    : path_(lockPath.isEmpty() ? defaultLockPath() : lockPath), lock_(makeLock(path_)) {
}

SingleInstance::~SingleInstance() {
    // The socket file goes with the socket; the lock with the lock file.
    socket_.reset();
    if (folderLock_ >= 0)
        ::close(folderLock_);
}

bool SingleInstance::acquire() {
    // Only a lock held by a running copy refuses the start here; a lock that
    // cannot be made at all (its folder missing or not writable) leaves the
    // guarding to the data folder's lock.
    return take(*lock_, path_) != FolderLock::HeldByAnotherCopy;
}

bool SingleInstance::holdsUserLock() const {
    return lock_->isLocked();
}

InstanceLock::FolderLock SingleInstance::acquireFolder(const QString& dataFolder) {
    if (folderLock_ >= 0) {
        ::close(folderLock_);
        folderLock_ = -1;
    }
    const QByteArray path = QFile::encodeName(dataFolder + folderLockName());
    const int fd =
        ::open(path.constData(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0)
        return FolderLock::CannotBeMade;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return FolderLock::CannotBeMade;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        ::close(fd);
        return held ? FolderLock::HeldByAnotherCopy : FolderLock::CannotBeMade;
    }
    folderLock_ = fd;
    return FolderLock::Taken;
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
