// The numbers read from the settings and from text boxes: the check box
// states, the loop interval check and the beep sweep's limit.
#include "core/common/numeric.h"
#include "core/reminders/beepplan.h"
#include "core/settings/intervalcheck.h"

#include <QString>
#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const double value = numericValue(text);
    if (std::isnan(value))
        std::abort();
    const int whole = wholeNumberOf(text);
    if (isLoopIntervalAccepted(text) && (whole < 100 || whole > 10000))
        std::abort();
    const int limit = sweepLimitFromText(text);
    if (limit >= 0 && limit <= 1000000) {
        const QVector<int> plan = beepPlan(limit);
        if (plan.size() != limit / 100 + 1 || plan.first() != 0 || plan.last() > limit)
            std::abort();
    } else if (limit < 0 && !beepPlan(limit).isEmpty()) {
        std::abort();
    }
    return 0;
}
