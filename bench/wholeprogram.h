#pragma once

#include <QString>

// Figures of a program run on a virtual display with a tray host.
struct ProgramFigures {
    double startupMs = -1;        // process start to the line that ends its start-up
    double residentMb = -1;       // resident memory after the idle wait
    long contextSwitches = -1;    // voluntary and involuntary, over the idle minute
    long mainThreadSwitches = -1; // of the thread that runs the windows and timers
};

// Runs the program with the given data folder contents and measures it.
// readyLine: the stderr text that marks the end of its start-up;
// subtractMs: time known to be spent waiting (the splash). The start-up is
// the shortest of startupRuns starts, each in a fresh home; the last start
// stays for the idle figures.
ProgramFigures measureProgram(const QString& executable, const QStringList& arguments,
                              const QString& readyLine, double subtractMs, int taskCount,
                              int idleSeconds, int switchSeconds, int startupRuns);

// True when Xvfb, openbox and trayer can be started here.
bool desktopToolsAvailable();
