#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where the reminder window of a slot goes so that no reminder hides
// another completely: slot 0 at the top left of the screen's free area,
// each further slot one step down and to the right, so the title bar and
// the left edge of every earlier window stay in sight. When a column
// reaches the bottom the next starts at the top again, half a step further
// right; every window stays inside the free area.
QPoint cascadePosition(const QRect& available, const QSize& frame, int slot);

// The step between two slots, in pixels: more than a title bar.
inline constexpr int kCascadeStep = 32;
