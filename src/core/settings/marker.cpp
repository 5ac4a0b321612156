/*
 * Creates, reads and deletes the autostart marker file in the program folder. The marker's path is
 * built with the separator of the platform.
 */
#include "core/settings/marker.h"

#include "core/common/failure.h"
#include "core/store/codepage.h"
#include "core/store/taskstore.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>

QString markerPath(const QString& programFolder) {
#ifdef Q_OS_WIN
    return programFolder + QStringLiteral("\\") + markerFileName();
#else
    return programFolder + QStringLiteral("/") + markerFileName();
#endif
}

void processMarker(const QString& programFolder, const std::function<void()>& onAutostartLine) {
    const QString path = markerPath(programFolder);
    const QFileInfo info(path);
    // A directory with the marker's name counts as no marker, so the start goes down the creation
    // path.
    const bool existed = info.exists() && !info.isDir();
    if (!existed) {
        if (!QFileInfo(programFolder).isWritable())
            return;
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write("otomatik=0\r\n");
        return; // a folder that refuses the file is no reason to stop the start
    }
    QFile file(path);
    // Cleared so that an open which leaves errno unset reports EACCES instead of an older error.
    errno = 0;
    if (!file.open(QIODevice::ReadOnly))
        throw failureForErrno(errno ? errno : EACCES, path);
    // Reads at most 1 MiB (1 << 20 bytes) and decodes it as code page 1254 before the lines are
    // compared.
    const QStringList lines = splitLines(decode1254(file.read(1 << 20)));
    file.close();
    for (const QString& line : lines)
        if (line == QLatin1String("otomatik=1"))
            onAutostartLine();
    QFile::remove(path);
}
