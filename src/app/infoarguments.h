#pragma once

#include <optional>

// "--help", "-h" and "--version" as the only argument: the answer is printed
// to standard output and the exit code returned, before anything else of the
// program runs (no display, no splash, no file touched). Any other command
// line is a normal start: nothing is returned.
std::optional<int> answerInfoArguments(int argc, char** argv);
