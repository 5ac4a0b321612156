#pragma once

#include <QString>

// Where the running program lies: its folder, its name without extension
// and the path the autostart entry starts.
struct ProgramPath {
    QString folder;
    QString executableName;
    QString path;
};

ProgramPath programPathOf(const QString& executableFilePath);
// The running program's own path.
ProgramPath currentProgramPath();
