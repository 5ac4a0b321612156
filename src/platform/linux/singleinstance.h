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
// Holds a per-user lock and a lock inside the data folder while the program
// runs. A lock left by a copy that died does not count.
//
// The data folder's lock is a lock of the system on a file opened for
// reading only: it goes with the process however that ends, and it keeps
// no file of the folder open for writing, so the folder can still be made
// read-only or taken away while the program runs.
class SingleInstance final : public InstanceLock {
public:
    // The name of the lock file inside the data folder.
    static QString folderLockName() { return QStringLiteral(".velmorici.lock"); }

    // An empty path means the lock in the user's runtime folder.
    explicit SingleInstance(const QString& lockPath = {});
    ~SingleInstance() override;
    bool acquire() override;
    void answerShowRequests(std::function<void()> handler) override;
    bool askRunningCopyToShow() override;

    // The socket beside the lock: "velmorici.lock" gives "velmorici.socket".
    QString socketPath() const;
    bool holdsUserLock() const override;
    FolderLock acquireFolder(const QString& dataFolder) override;

private:
    QString path_;
    std::unique_ptr<QLockFile> lock_;
    std::unique_ptr<ShowRequestSocket> socket_;
    // The open lock file of the data folder, -1 while none is held.
    int folderLock_ = -1;
};
