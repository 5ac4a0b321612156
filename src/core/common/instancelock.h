#pragma once

// Keeps a second copy of the program from running beside this one. Each
// platform folder provides one; tests hand in their own.
class InstanceLock {
public:
    virtual ~InstanceLock() = default;
    // True when no other running copy holds the lock; this copy holds it
    // then, unless the lock could not be made at all.
    virtual bool acquire() = 0;
};
