#pragma once

#include "core/settings/userpaths.h"

#include <QString>
#include <memory>

class QSettings;

// The four stored settings, kept per user as text.
namespace SettingKeys {
inline QString application() {
    return QStringLiteral("Velmorıcı");
}
inline QString startSection() {
    return QStringLiteral("Baslarken");
}
inline QString soundSection() {
    return QStringLiteral("Ses Ayarı");
}
inline QString dataFolder() {
    return QStringLiteral("datakonum");
}
inline QString autostartConsent() {
    return QStringLiteral("Onay");
}
inline QString soundState() {
    return QStringLiteral("Durum");
}
inline QString loopInterval() {
    return QStringLiteral("Frekans");
}
} // namespace SettingKeys

class SettingsStore {
public:
    // The per-user store: an INI file named after the application in the
    // user's configuration folder.
    SettingsStore();
    // A store in the given INI file, for tests and tools.
    explicit SettingsStore(const QString& iniPath);
    ~SettingsStore();

    // A missing key, or a store that cannot be read, gives the default.
    QString read(const QString& section, const QString& key, const QString& defaultValue) const;
    // Returns false when the store could not be written (a folder that cannot
    // be created or written, a read-only file, a full disk); reading the key
    // then gives what it gave before.
    bool write(const QString& section, const QString& key, const QString& value);
    // Whether a value is stored for the key: a first start finds none.
    bool contains(const QString& section, const QString& key) const;
    QString fileName() const;

    // The settings with their defaults.
    QString dataFolder() const;
    QString soundState() const;
    QString loopInterval() const;
    QString autostartConsent() const;

private:
    std::unique_ptr<QSettings> settings_;
};

// A data folder written relative is taken relative to the user's home, so it
// is one folder whatever the working directory.
QString absoluteDataFolder(const QString& folder);
