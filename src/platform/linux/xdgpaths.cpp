// Where the program keeps the user's files on a desktop that follows the
// XDG base directories; a Windows build keeps its own folders.
#include "core/settings/userpaths.h"

#include "core/settings/settingsstore.h"

#include <QDir>
#include <QSettings>

QChar folderSeparator() {
#ifdef Q_OS_WIN
    return QLatin1Char('\\');
#else
    return QLatin1Char('/');
#endif
}

QString defaultDataFolder() {
#ifdef Q_OS_WIN
    return QStringLiteral("C:\\Velmor\\");
#else
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return base + QStringLiteral("/Velmor/");
#endif
}

// "<configuration folder>/Velmorıcı/Velmorıcı.conf", where the desktop keeps
// the user's configuration; QSettings would end an INI file's name in ".ini".
QString userSettingsFile() {
#ifdef Q_OS_WIN
    return QSettings(QSettings::IniFormat, QSettings::UserScope, SettingKeys::application(),
                     SettingKeys::application())
        .fileName();
#else
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QLatin1Char('/') + SettingKeys::application() + QLatin1Char('/') +
           SettingKeys::application() + QStringLiteral(".conf");
#endif
}

QString userAutostartFolder() {
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/autostart");
}
