/*
 * Lists a sweep's tones, 100 Hz apart up to the limit, counting in 64 bits so the last step cannot
 * overflow.
 */
#include "core/reminders/beepplan.h"

#include "core/common/numeric.h"

QVector<int> beepPlan(int limit) {
    QVector<int> plan;
    if (limit < 0)
        return plan;
    plan.reserve(limit / 100 + 1);
    for (qint64 f = 0; f <= limit; f += 100)
        plan.append(int(f));
    return plan;
}

int sweepLimitFromText(const QString& text) {
    return wholeNumberOf(text);
}
