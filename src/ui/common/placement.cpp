/*
 * Keeps top-level windows wholly on one screen. keptInside clamps a frame's corner into an area,
 * and cascadePosition uses it to stagger windows from the middle. frameMargins measures or
 * estimates the window manager's frame, and keepOnScreen uses these to shrink and move a window.
 * keepOnScreenOnceFramed repeats that after the window manager frames it.
 */
#include "ui/common/placement.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWidget>
#include <algorithm>

QPoint keptInside(const QRect& area, const QSize& frame, const QPoint& wanted) {
    // The left clamp comes last, so a frame wider than the area keeps its left edge at
    // area.left(). For example, area 0..1919, frame 400 wide, wanted x 1700 gives 1520.
    const int x = std::max(area.left(), std::min(wanted.x(), area.right() + 1 - frame.width()));
    const int y = std::max(area.top(), std::min(wanted.y(), area.bottom() + 1 - frame.height()));
    return {x, y};
}

QPoint cascadePosition(const QRect& area, const QSize& frame, int index, int step) {
    const QPoint start =
        keptInside(area, frame, area.center() - QPoint(frame.width() / 2, frame.height() / 2));
    // How many steps fit before a window would cross the area's edge.
    const int roomX = area.right() + 1 - frame.width() - start.x();
    const int roomY = area.bottom() + 1 - frame.height() - start.y();
    // Counts the places start, start+step, … that fit. For example, room 300 and step 40 gives 8
    // places, and index 9 lands on place 1. A step of zero or less keeps every window at the
    // start.
    const int fit = step > 0 ? std::max(0, std::min(roomX, roomY) / step) + 1 : 1;
    const int place = index % fit;
    return start + QPoint(place * step, place * step);
}

QScreen* screenUnderPointer() {
    if (QScreen* screen = QGuiApplication::screenAt(QCursor::pos()))
        return screen;
    return QGuiApplication::primaryScreen();
}

QMargins frameMargins(const QWidget* window) {
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    // Known once the window manager has framed the window; kept while it is hidden.
    if (window->testAttribute(Qt::WA_WState_Created) && frame != client)
        return {client.left() - frame.left(), client.top() - frame.top(),
                frame.right() - client.right(), frame.bottom() - client.bottom()};
    if (window->windowFlags() & Qt::FramelessWindowHint)
        return {};
    // Not framed yet: a border and a title bar as the style draws them.
    const QStyle* style = window->style();
    const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, window);
    const int title = style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
    return {border, border + title, border, border};
}

void keepOnScreen(QWidget* window, QScreen* screen) {
    if (!screen)
        screen = window->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QMargins margins = frameMargins(window);
    const QSize room(area.width() - margins.left() - margins.right(),
                     area.height() - margins.top() - margins.bottom());
    const QSize client = window->size();
    // Only shrinks: the size is bounded to the room, then grown back to the minimum size, so a
    // minimum larger than the screen still wins.
    if (client.width() > room.width() || client.height() > room.height()) {
        const QSize fitted = client.boundedTo(room).expandedTo(window->minimumSize());
        window->resize(fitted);
    }
    const QSize frame = window->size().grownBy(margins);
    const QPoint frameTopLeft =
        window->isVisible() ? window->frameGeometry().topLeft() : window->pos();
    const QPoint kept = keptInside(area, frame, frameTopLeft);
    if (kept != frameTopLeft)
        window->move(kept);
}

void keepOnScreenOnceFramed(QWidget* window) {
    // The window manager frames a new window a little after it is shown.
    const QPointer<QWidget> guarded(window);
    // Three tries, at once and after 150 and 500 ms. Each is skipped if the window is gone or
    // hidden, and the window is the timers' context, so they end with it.
    for (int delay : {0, 150, 500})
        QTimer::singleShot(delay, window, [guarded] {
            if (guarded && guarded->isVisible())
                keepOnScreen(guarded);
        });
}
