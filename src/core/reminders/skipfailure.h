#pragma once

#include "core/common/failure.h"
#include "core/common/logging.h"

#include <exception>

// Runs one step of a routine that goes on past its failing steps: a failure
// of the step is dropped without a message and the caller carries on with
// its next step. Returns whether the step completed.
template <typename Step> bool runSkippingFailure(Step&& step) noexcept {
    try {
        step();
        return true;
    } catch (const Failure& failure) {
        qCDebug(lcReminders) << "step skipped:" << failure.number() << failure.description;
        return false;
    } catch (const std::exception& error) {
        qCDebug(lcReminders) << "step skipped:" << error.what();
        return false;
    }
}
