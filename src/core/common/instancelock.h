#pragma once

#include <functional>

// Keeps a second copy of the program from running beside this one. Each
// platform folder provides one; tests hand in their own.
class InstanceLock {
public:
    virtual ~InstanceLock() = default;
    // True when no other running copy holds the lock; this copy holds it
    // then, unless the lock could not be made at all.
    virtual bool acquire() = 0;
    // In the copy that holds the lock: handler runs whenever a later copy
    // asks for the main window.
    virtual void answerShowRequests(std::function<void()> handler) { (void)handler; }
    // In a copy refused by acquire(): asks the copy holding the lock to show
    // its main window. False when that copy could not be reached.
    virtual bool askRunningCopyToShow() { return false; }
};
