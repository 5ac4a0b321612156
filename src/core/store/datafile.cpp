#include "core/store/datafile.h"

#include "core/common/failure.h"

#include <QFile>
#include <QRandomGenerator>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Every open of a data file: no link followed, no wait on a pipe.
constexpr int kSafeOpen = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;

class FileHandle {
public:
    explicit FileHandle(int fd) : fd_(fd) {}
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int get() const { return fd_; }
    // Closes now; returns the errno of a failed close, 0 when it succeeded.
    int close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0 ? 0 : errno;
    }

private:
    int fd_;
};

[[noreturn]] void fail(int errorNumber, const QString& path) {
    throw failureForErrno(errorNumber ? errorNumber : EIO, path);
}

// Opens the path as a regular file or fails.
int openRegular(const QString& path, int flags, mode_t mode = 0) {
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), flags | kSafeOpen, mode);
    if (fd < 0) {
        const int error = errno;
        // A pipe nobody reads refuses a writer at once: no regular file.
        struct stat st {};
        if (error == ENXIO && ::lstat(name.constData(), &st) == 0 && !S_ISREG(st.st_mode))
            throw makeFailure(FailureCode::AccessError);
        fail(error, path);
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw makeFailure(FailureCode::AccessError);
    }
    return fd;
}

// Writes all of content; returns 0 or the errno of the failed write.
int writeAll(int fd, const QByteArray& content) {
    const char* p = content.constData();
    qsizetype left = content.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return ENOSPC;
        p += n;
        left -= n;
    }
    return 0;
}

} // namespace

QByteArray readDataFile(const QString& path, qint64 limit, bool* cut) {
    FileHandle file(openRegular(path, O_RDONLY));
    QByteArray content;
    char buffer[65536];
    bool more = false;
    for (;;) {
        ssize_t n = ::read(file.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail(errno, path);
        }
        if (n == 0)
            break;
        if (limit >= 0 && content.size() + n > limit) {
            content.append(buffer, qsizetype(limit - content.size()));
            more = true;
            break;
        }
        content.append(buffer, qsizetype(n));
    }
    if (cut)
        *cut = more;
    return content;
}

void replaceDataFile(const QString& path, const QByteArray& content) {
    const QByteArray name = QFile::encodeName(path);
    struct stat old {};
    const bool exists = ::lstat(name.constData(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode))
        throw makeFailure(FailureCode::AccessError);

    // A new name beside the file, made here and nowhere else.
    QByteArray spare;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        spare = name + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36) +
                QByteArrayLiteral(".yeni");
        fd = ::open(spare.constData(), O_WRONLY | O_CREAT | O_EXCL | kSafeOpen, 0666);
        if (fd < 0 && errno != EEXIST)
            fail(errno, path);
    }
    if (fd < 0)
        fail(EEXIST, path);
    FileHandle file(fd);
    auto failAndRemove = [&](int errorNumber) {
        ::unlink(spare.constData());
        fail(errorNumber, path);
    };
    // The new file keeps the old one's permissions.
    if (exists)
        (void)::fchmod(file.get(), old.st_mode & 07777);
    if (const int error = writeAll(file.get(), content))
        failAndRemove(error);
    // A disk that fills or a share that drops can report it only here.
    if (::fsync(file.get()) != 0 && errno != EINVAL && errno != EROFS)
        failAndRemove(errno);
    if (const int error = file.close())
        failAndRemove(error);
    // Renaming replaces the name itself: a link put there meanwhile is
    // replaced, never written through.
    if (::rename(spare.constData(), name.constData()) != 0)
        failAndRemove(errno);
}

void createDataFile(const QString& path, const QByteArray& content) {
    FileHandle file(openRegular(path, O_WRONLY | O_CREAT | O_EXCL, 0666));
    int error = writeAll(file.get(), content);
    if (!error)
        error = file.close();
    if (error) {
        ::unlink(QFile::encodeName(path).constData());
        fail(error, path);
    }
}

void ensureDataFile(const QString& path) {
    FileHandle file(openRegular(path, O_WRONLY | O_CREAT | O_APPEND, 0666));
}

bool dataFileNameTaken(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 || errno != ENOENT;
}
