#pragma once

#include <QLoggingCategory>

// Failures the program passes over on purpose (a step of a reminder that
// could not be done, a position file that could not be written, a removal
// that failed in the background) are logged here, one category per
// subsystem. All are off by default; QT_LOGGING_RULES="velmorici.*=true"
// switches them on.
Q_DECLARE_LOGGING_CATEGORY(lcStore)
Q_DECLARE_LOGGING_CATEGORY(lcReminders)
Q_DECLARE_LOGGING_CATEGORY(lcSettings)
