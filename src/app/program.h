#pragma once

// Starts the program: the application object, the platform services, the
// first window; returns the exit code.
int runProgram(int argc, char** argv);
