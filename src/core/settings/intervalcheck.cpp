/*
 * Accepts a loop interval whose numeric value lies from 100 to 10000 inclusive.
 */
#include "core/settings/intervalcheck.h"

#include "core/common/numeric.h"

bool isLoopIntervalAccepted(const QString& text) {
    const double value = numericValue(text);
    return value >= 100 && value <= 10000;
}
