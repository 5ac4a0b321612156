#include "app/infoarguments.h"
#include "app/program.h"

int main(int argc, char** argv) {
    // Answered before Qt starts: these must work without a display and
    // leave the user's files alone.
    if (const auto code = answerInfoArguments(argc, argv))
        return *code;
    return runProgram(argc, argv);
}
