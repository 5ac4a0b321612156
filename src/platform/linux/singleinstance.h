#pragma once

#include "core/common/instancelock.h"

#include <QString>
#include <memory>

class QLockFile;

// Holds a per-user lock while the program runs. A lock left by a copy that
// died does not count.
class SingleInstance final : public InstanceLock {
public:
    // An empty path means the lock in the user's runtime folder.
    explicit SingleInstance(const QString& lockPath = {});
    ~SingleInstance() override;
    bool acquire() override;

private:
    QString path_;
    std::unique_ptr<QLockFile> lock_;
};
