#include "core/store/datafile.h"

#include "core/common/failure.h"

#include <QFile>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <limits>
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

FileStamp stampOf(const struct stat& st) {
    return FileStamp{quint64(st.st_dev), quint64(st.st_ino), qint64(st.st_size),
                     qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

FileStamp stampOf(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return {};
    return stampOf(st);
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

QByteArray readDataFile(const QString& path, qint64 limit, bool* cut, FileStamp* stamp) {
    FileHandle file(openRegular(path, O_RDONLY));
    struct stat st {};
    if (::fstat(file.get(), &st) != 0)
        fail(errno, path);
    if (stamp)
        *stamp = stampOf(st);
    // Read straight into a buffer of the file's size; a file that grows
    // meanwhile is read on to its end all the same.
    const qint64 wanted = limit >= 0 ? limit + 1 : std::numeric_limits<qint64>::max();
    QByteArray content(qsizetype(std::min<qint64>(qint64(st.st_size) + 1, wanted)),
                       Qt::Uninitialized);
    qsizetype filled = 0;
    for (;;) {
        if (filled == content.size()) {
            if (content.size() >= wanted)
                break;
            content.resize(qsizetype(std::min<qint64>(qint64(content.size()) * 2 + 4096, wanted)));
        }
        const ssize_t n =
            ::read(file.get(), content.data() + filled, size_t(content.size() - filled));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail(errno, path);
        }
        if (n == 0)
            break;
        filled += n;
    }
    const bool more = limit >= 0 && filled > limit;
    content.truncate(more ? qsizetype(limit) : filled);
    if (cut)
        *cut = more;
    return content;
}

FileStamp replaceDataFile(const QString& path, const QByteArray& content, Flush flush) {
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
    if (flush == Flush::ToDisk && ::fsync(file.get()) != 0 && errno != EINVAL && errno != EROFS)
        failAndRemove(errno);
    const FileStamp written = stampOf(file.get());
    if (const int error = file.close())
        failAndRemove(error);
    // Renaming replaces the name itself: a link put there meanwhile is
    // replaced, never written through.
    if (::rename(spare.constData(), name.constData()) != 0)
        failAndRemove(errno);
    return written;
}

std::optional<FileStamp> appendToDataFile(const QString& path, const QByteArray& line,
                                          FileStamp* before) {
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0 && errno == ENOENT)
        return std::nullopt;
    FileHandle file(openRegular(path, O_RDWR | O_APPEND));
    if (::fstat(file.get(), &st) != 0)
        fail(errno, path);
    if (st.st_nlink > 1)
        return std::nullopt;
    if (before)
        *before = stampOf(st);
    QByteArray bytes;
    const off_t size = st.st_size;
    if (size > 0) {
        char last = '\n';
        if (::pread(file.get(), &last, 1, size - 1) != 1)
            fail(errno, path);
        if (last != '\n')
            bytes += "\r\n";
    }
    bytes += line;
    // One write call: the line lands whole or, when the disk fills up half
    // way, is taken back so the file keeps only whole lines.
    if (const int error = writeAll(file.get(), bytes)) {
        (void)::ftruncate(file.get(), size);
        fail(error, path);
    }
    return stampOf(file.get());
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
