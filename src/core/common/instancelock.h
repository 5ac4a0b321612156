#pragma once

#include <functional>
#include <QString>

// Keeps a second copy of the program from running beside this one. Each
// platform folder provides one; tests hand in their own.
class InstanceLock {
public:
    virtual ~InstanceLock() = default;
    // The per-user lock. True when no other running copy holds it; this copy
    // holds it then, unless the lock could not be made at all.
    virtual bool acquire() = 0;
    // In the copy that holds the lock: handler runs whenever a later copy
    // asks for the main window.
    virtual void answerShowRequests(std::function<void()> handler) { (void)handler; }
    // In a copy refused by acquire(): asks the copy holding the lock to show
    // its main window. False when that copy could not be reached.
    virtual bool askRunningCopyToShow() { return false; }
    // Whether acquire() made and holds the per-user lock.
    virtual bool holdsUserLock() const = 0;

    enum class FolderLock { Taken, HeldByAnotherCopy, CannotBeMade };
    // Locks the data folder itself with a lock file inside it, so two copies
    // never work on one data folder, whatever their runtime folders are.
    // The path is the data folder's as the store uses it (ending in the
    // separator).
    virtual FolderLock acquireFolder(const QString& dataFolder) = 0;
};
