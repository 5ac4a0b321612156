#include "core/settings/settingsstore.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

SettingsStore::SettingsStore() : SettingsStore(userSettingsFile()) {
}

SettingsStore::SettingsStore(const QString& iniPath)
    : settings_(std::make_unique<QSettings>(iniPath, QSettings::IniFormat)) {
}

SettingsStore::~SettingsStore() = default;

QString SettingsStore::read(const QString& section, const QString& key,
                            const QString& defaultValue) const {
    const QVariant value = settings_->value(section + QLatin1Char('/') + key);
    if (!value.isValid())
        return defaultValue;
    // A hand-edited value holding commas comes back as a list.
    if (value.metaType().id() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

bool SettingsStore::contains(const QString& section, const QString& key) const {
    return settings_->contains(section + QLatin1Char('/') + key);
}

bool SettingsStore::write(const QString& section, const QString& key, const QString& value) {
    // A QSettings keeps reporting its first failure for good, and one made
    // while the folder is still unwritable fails at once; a fresh one made
    // now lets this write succeed if the folder has become writable.
    if (settings_->status() != QSettings::NoError)
        settings_ = std::make_unique<QSettings>(settings_->fileName(), QSettings::IniFormat);
    const QString name = section + QLatin1Char('/') + key;
    const QVariant before = settings_->value(name);
    settings_->setValue(name, value);
    settings_->sync();
    // QSettings gives up silently when the folder cannot be created.
    if (settings_->status() == QSettings::NoError && QFileInfo(settings_->fileName()).isFile())
        return true;
    // What was not written must not be read back as if it had been: the
    // caller may show the stored value right after a failed save.
    if (before.isValid())
        settings_->setValue(name, before);
    else
        settings_->remove(name);
    return false;
}

QString SettingsStore::fileName() const {
    return settings_->fileName();
}

QString SettingsStore::dataFolder() const {
    return absoluteDataFolder(
        read(SettingKeys::startSection(), SettingKeys::dataFolder(), defaultDataFolder()));
}

QString absoluteDataFolder(const QString& folder) {
    // A relative folder would be another one in every working directory.
    if (folder.isEmpty() || !QDir::isRelativePath(folder))
        return folder;
    return QDir::homePath() + QLatin1Char('/') + folder;
}
QString SettingsStore::soundState() const {
    return read(SettingKeys::soundSection(), SettingKeys::soundState(), QStringLiteral("1"));
}
QString SettingsStore::loopInterval() const {
    return read(SettingKeys::soundSection(), SettingKeys::loopInterval(), QStringLiteral("750"));
}
QString SettingsStore::autostartConsent() const {
    return read(SettingKeys::startSection(), SettingKeys::autostartConsent(), QStringLiteral("1"));
}
