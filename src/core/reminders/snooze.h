#pragma once

#include "core/repeat/repeatrule.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

// The one-click postponements of the rescheduling window, in the order of
// its buttons: "+5 dk", "+10 dk", "+30 dk", "+1 saat", "Yarın".
enum class SnoozeStep { FiveMinutes, TenMinutes, ThirtyMinutes, OneHour, Tomorrow };

const QStringList& snoozeStepTexts();

// The new moment, counted from the current minute (seconds dropped), never
// from the task's old time. Minutes are added to the wall clock as the
// captions read it, so "+1 saat" at 23:30 gives 00:30 of the next day; "Yarın"
// is the same minute of the next day.
WallTime snoozeTarget(SnoozeStep step, const QDateTime& now);
