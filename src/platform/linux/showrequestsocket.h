#pragma once

#include <QString>
#include <functional>
#include <memory>

class QSocketNotifier;

// The local stream socket on which the running copy hears a later copy's
// request to show its main window: one short line, from the same user only
// (the socket file is the user's own, in the user's runtime folder). Plain
// POSIX calls and a QSocketNotifier: Qt's network module would stay loaded
// all day, with its memory, for this one line.
class ShowRequestSocket {
public:
    explicit ShowRequestSocket(QString path);
    // Stops listening and removes the socket file.
    ~ShowRequestSocket();
    ShowRequestSocket(const ShowRequestSocket&) = delete;
    ShowRequestSocket& operator=(const ShowRequestSocket&) = delete;

    // Listens, replacing a socket file a dead copy left; onShow runs on the
    // thread of the event loop for every request. False when the socket
    // cannot be made.
    bool listen(std::function<void()> onShow);
    // Sends the request to the copy listening at the path; false when none
    // listens there.
    static bool sendShowRequest(const QString& path);

private:
    void answerPending();

    QString path_;
    int fd_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::function<void()> onShow_;
};
