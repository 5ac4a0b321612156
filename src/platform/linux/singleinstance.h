#pragma once

#include "core/common/instancelock.h"

#include <QString>
#include <memory>

class ShowRequestSocket;
class QLockFile;

// Holds a per-user lock while the program runs. A lock left by a copy that
// died does not count. Beside the lock, the copy holding it listens on a
// local socket of the user's own for a later copy's request to show its
// main window: on a desktop without a tray that is the only way back to a
// window the user hid.
class SingleInstance final : public InstanceLock {
public:
    // An empty path means the lock in the user's runtime folder.
    explicit SingleInstance(const QString& lockPath = {});
    ~SingleInstance() override;
    bool acquire() override;
    void answerShowRequests(std::function<void()> handler) override;
    bool askRunningCopyToShow() override;

    // The socket beside the lock: "velmorici.lock" gives "velmorici.socket".
    QString socketPath() const;

private:
    QString path_;
    std::unique_ptr<QLockFile> lock_;
    std::unique_ptr<ShowRequestSocket> socket_;
};
