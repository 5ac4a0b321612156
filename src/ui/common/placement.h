#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QScreen;
class QWidget;

// Where windows go on the screen: always whole on one screen, however
// large the desktop's font and scale make them.

// The top-left corner that puts a frame of this size wholly inside `area`,
// as near to `wanted` as it can; a frame larger than the area keeps its
// top-left corner in the area's.
QPoint keptInside(const QRect& area, const QSize& frame, const QPoint& wanted);

// The top-left corner of the `index`-th of several windows cascading from
// the middle of `area`, each `step` below and to the right of the one
// before; the cascade starts again from the middle where it would leave
// the area.
QPoint cascadePosition(const QRect& area, const QSize& frame, int index, int step);

// The screen the pointer is on, or the primary screen.
QScreen* screenUnderPointer();

// The size of the window's frame around its client area, as the window
// manager draws it; before the window is first shown, a guess from the
// style.
QMargins frameMargins(const QWidget* window);

// Moves a top-level window so that its frame lies wholly on its screen,
// and shrinks it first where it is larger than the screen's free area.
void keepOnScreen(QWidget* window, QScreen* screen = nullptr);
// The same once the window manager has framed a window just shown.
void keepOnScreenOnceFramed(QWidget* window);
