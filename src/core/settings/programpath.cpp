/*
 * Splits an executable's file path into its absolute folder, its name and a full path rebuilt from
 * them.
 */
#include "core/settings/programpath.h"

#include <QCoreApplication>
#include <QFileInfo>

ProgramPath programPathOf(const QString& executableFilePath) {
    const QFileInfo info(executableFilePath);
    ProgramPath p;
    p.folder = info.absolutePath();
#ifdef Q_OS_WIN
    // completeBaseName drops only the last suffix, so "app.v2.exe" gives "app.v2", and ".exe" is
    // put back in the path.
    p.executableName = info.completeBaseName();
    p.path = p.folder + QStringLiteral("\\") + p.executableName + QStringLiteral(".exe");
#else
    // Elsewhere the whole file name is kept.
    p.executableName = info.fileName();
    p.path = p.folder + QStringLiteral("/") + p.executableName;
#endif
    return p;
}

ProgramPath currentProgramPath() {
    return programPathOf(QCoreApplication::applicationFilePath());
}
