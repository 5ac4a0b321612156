/*
 * Turns a slot number into a window corner: slots fill rows downward, and each new column starts
 * at the top, half a step further right.
 */
#include "ui/reminders/cascade.h"

#include <algorithm>

QPoint cascadePosition(const QRect& available, const QSize& frame, int slot) {
    slot = std::max(slot, 0);
    // Rows that fit: 1000 pixels high with a 300-pixel frame gives 700/32+1 = 22.
    const int rows = std::max(1, (available.height() - frame.height()) / kCascadeStep + 1);
    const int room = std::max(1, available.width() - frame.width() + 1);
    const int row = slot % rows;
    const int column = slot / rows;
    // Wrapping by room keeps x at most width minus frame, so the right edge stays inside.
    const int x = (row * kCascadeStep + column * (kCascadeStep / 2)) % room;
    return {available.left() + x, available.top() + row * kCascadeStep};
}
