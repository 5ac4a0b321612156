#include "platform/linux/showrequestsocket.h"

#include <QFile>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// What a later copy sends: one short line, nothing else is read.
constexpr char kShowRequest[] = "show\n";
constexpr int kLongestRequest = 64;
// How long a connected copy may take to send its line: the main thread
// waits that long at most, and only when a copy connects.
constexpr int kRequestWaitMs = 200;

bool addressOf(const QString& path, sockaddr_un& address) {
    const QByteArray encoded = QFile::encodeName(path);
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (encoded.isEmpty() || size_t(encoded.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, encoded.constData(), size_t(encoded.size()));
    return true;
}

// Reads the one line a connected copy sends, or gives up.
QByteArray requestFrom(int client) {
    QByteArray request;
    char buffer[kLongestRequest];
    while (request.size() < kLongestRequest && !request.endsWith('\n')) {
        pollfd wait{client, POLLIN, 0};
        if (::poll(&wait, 1, kRequestWaitMs) <= 0)
            break;
        const ssize_t got = ::read(client, buffer, sizeof buffer);
        if (got <= 0)
            break;
        request.append(buffer, qsizetype(got));
    }
    return request;
}

} // namespace

ShowRequestSocket::ShowRequestSocket(QString path) : path_(std::move(path)) {
}

ShowRequestSocket::~ShowRequestSocket() {
    notifier_.reset();
    if (fd_ >= 0) {
        ::close(fd_);
        QFile::remove(path_);
    }
}

bool ShowRequestSocket::listen(std::function<void()> onShow) {
    sockaddr_un address;
    if (fd_ >= 0 || !addressOf(path_, address))
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // A socket file left by a copy that died: the lock says no copy runs.
    ::unlink(address.sun_path);
    // Only the user may connect, whatever the umask.
    const mode_t previous = ::umask(0077);
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::umask(previous);
    if (!bound || ::listen(fd, 4) != 0) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    onShow_ = std::move(onShow);
    notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(),
                     [this] { answerPending(); });
    return true;
}

void ShowRequestSocket::answerPending() {
    for (;;) {
        const int client = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            return; // EAGAIN: every waiting copy was answered
        const QByteArray request = requestFrom(client);
        ::close(client);
        if (request == kShowRequest && onShow_)
            onShow_();
    }
}

bool ShowRequestSocket::sendShowRequest(const QString& path) {
    sockaddr_un address;
    if (!addressOf(path, address))
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    bool sent = false;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        const ssize_t length = ssize_t(sizeof kShowRequest - 1);
        sent = ::write(fd, kShowRequest, size_t(length)) == length;
    }
    ::close(fd);
    return sent;
}
