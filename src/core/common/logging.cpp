/*
 * Defines the three categories; QtWarningMsg leaves only warnings and worse enabled by default.
 */
#include "core/common/logging.h"

Q_LOGGING_CATEGORY(lcStore, "velmorici.store", QtWarningMsg)
Q_LOGGING_CATEGORY(lcReminders, "velmorici.reminders", QtWarningMsg)
Q_LOGGING_CATEGORY(lcSettings, "velmorici.settings", QtWarningMsg)
