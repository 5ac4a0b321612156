#pragma once

#include <QString>

// The entry that starts the program with the user's session. On Windows it
// is a value under the Run key; on freedesktop systems a .desktop file in the
// autostart folder named after the value. Failures stay silent.
class AutostartEntry {
public:
    virtual ~AutostartEntry() = default;
    virtual void regyaz(const QString& root, const QString& keyPath, const QString& valueName,
                        const QString& data) = 0;
    virtual void regsil(const QString& root, const QString& keyPath, const QString& valueName) = 0;
};

namespace AutostartKey {
inline QString root() {
    return QStringLiteral("HKEY_LOCAL_MACHINE");
}
inline QString path() {
    return QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Run");
}
inline QString valueName() {
    return QStringLiteral("Velmorıcı");
}
} // namespace AutostartKey

// Writes or removes the program's own entry.
void writeAutostartEntry(AutostartEntry& entry, const QString& programPath);
void removeAutostartEntry(AutostartEntry& entry);
