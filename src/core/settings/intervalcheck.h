#pragma once

#include <QString>

// The loop interval is accepted when the leading number of its text lies
// between 100 and 10000.
bool isLoopIntervalAccepted(const QString& text);
