// The side file of repeat rules as the program reads it: every line either
// read or counted as a problem, the rules written back read the same, and
// every rule read gives a next occurrence later than the moment asked.
#include "core/repeat/repeatfile.h"
#include "core/repeat/repeatrule.h"
#include "core/store/taskrecord.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), size);
    const RepeatFileContent read = readRepeatFile(bytes);
    if ((read.problems == 0) != !read.firstProblem)
        std::abort();
    for (auto it = read.rules.cbegin(); it != read.rules.cend(); ++it) {
        // A rule never names a file outside the data folder.
        if (!isSafeTaskNumber(it.key()) || !it.value().repeats())
            std::abort();
        const WallTime after{it.value().anchorDate.addDays(40), QTime(12, 0)};
        const std::optional<WallTime> next = nextOccurrence(it.value(), after, QTimeZone());
        if (!next || !(after < *next) || next->time != it.value().anchorTime)
            std::abort();
    }
    const QByteArray written = formatRepeatFile(read.rules);
    const RepeatFileContent again = readRepeatFile(written);
    if (again.rules != read.rules || again.problems != 0)
        std::abort();
    return 0;
}
