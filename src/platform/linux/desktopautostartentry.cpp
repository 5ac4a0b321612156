/*
 * Writes and deletes one autostart .desktop file per value name in a folder. regyaz builds the
 * entry text, with the value name as Name and the quoted program path as Exec, and writes it with
 * QSaveFile; regsil deletes the file if it exists. Failures are only logged and never reported to
 * the caller.
 */
#include "platform/linux/desktopautostartentry.h"

#include "core/common/logging.h"
#include "core/settings/userpaths.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

QString desktopExecQuoted(const QString& programPath) {
    // Inside double quotes the Exec line needs ", `, $ and \ escaped by a
    // backslash; then the string value escapes each backslash once more, and
    // a literal % is written %%.
    QString quoted;
    for (QChar c : programPath) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    quoted = QLatin1Char('"') + quoted + QLatin1Char('"');
    // The order matters because doubling runs after the first escapes. For example, a"b becomes
    // a\"b, then "a\"b", then "a\\"b"; likewise /x%y ends as "/x%%y".
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    quoted.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return quoted;
}

// An empty folder falls back to userAutostartFolder().
DesktopAutostartEntry::DesktopAutostartEntry(QString folder)
    : folder_(folder.isEmpty() ? userAutostartFolder() : std::move(folder)) {
}

QString DesktopAutostartEntry::fileFor(const QString& valueName) const {
    // The value name is used unescaped as the file name.
    return folder_ + QLatin1Char('/') + valueName + QStringLiteral(".desktop");
}

// The root and key path are ignored; only the value name and data (the program path) are used.
void DesktopAutostartEntry::regyaz(const QString&, const QString&, const QString& valueName,
                                   const QString& data) {
    // mkpath also creates missing parent folders; on failure nothing is written.
    if (!QDir().mkpath(folder_)) {
        qCDebug(lcSettings) << "autostart folder cannot be made:" << folder_;
        return;
    }
    // Line breaks in a path would end the Exec line early.
    QString path = data;
    path.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    const QString content = QStringLiteral("[Desktop Entry]\n"
                                           "Type=Application\n"
                                           "Name=%1\n"
                                           "Comment=Not hatırlatıcı\n"
                                           "Exec=%2\n"
                                           "Icon=velmorici\n"
                                           "Terminal=false\n"
                                           "X-GNOME-Autostart-enabled=true\n")
                                .arg(valueName, desktopExecQuoted(path));
    // QSaveFile replaces the old file only on commit, so a failed write leaves any previous entry
    // intact.
    QSaveFile file(fileFor(valueName));
    if (!file.open(QIODevice::WriteOnly) || file.write(content.toUtf8()) < 0 || !file.commit())
        qCDebug(lcSettings) << "autostart entry not written:" << file.errorString();
}

void DesktopAutostartEntry::regsil(const QString&, const QString&, const QString& valueName) {
    QFile entry(fileFor(valueName));
    // A missing file is not an error; only a failed removal is logged.
    if (entry.exists() && !entry.remove())
        qCDebug(lcSettings) << "autostart entry not removed:" << entry.errorString();
}
