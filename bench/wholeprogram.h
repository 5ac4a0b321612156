#pragma once

#include <QString>

// Figures of a program run on a virtual display with a tray host.
struct ProgramFigures {
    double startupMs = -1;     // process start to the line that ends its start-up
    double residentMb = -1;    // resident memory after the idle wait
    long contextSwitches = -1; // voluntary and involuntary, over the idle minute
};

// Runs the program with the given data folder contents and measures it.
// readyLine: the stderr text that marks the end of its start-up;
// subtractMs: time known to be spent waiting (the splash).
ProgramFigures measureProgram(const QString& executable, const QStringList& arguments,
                              const QString& readyLine, double subtractMs, int taskCount,
                              int idleSeconds, int switchSeconds);

// True when Xvfb, openbox and trayer can be started here.
bool desktopToolsAvailable();
