#pragma once

#include <QString>
#include <memory>

class QLockFile;

// Holds a per-user lock while the program runs. A lock left by a copy that
// died does not count.
class SingleInstance {
public:
    // An empty path means the lock in the user's runtime folder.
    explicit SingleInstance(const QString& lockPath = {});
    ~SingleInstance();
    // True when no other running copy holds the lock; this copy holds it
    // then, unless the lock could not be made at all.
    bool acquire();

private:
    QString path_;
    std::unique_ptr<QLockFile> lock_;
};
