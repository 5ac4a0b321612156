/*
 * Replaces the standard left, back, right and forward arrow icons with triangles painted in code.
 * Every other standard icon is passed on to the wrapped style unchanged.
 */
#include "programstyle.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// A solid triangle pointing left or right, in the dark grey of the style's
// own arrows.
QPixmap arrowPixmap(int size, bool pointsLeft) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    // The tip sits 28% in from the side it points to and the base 34% in from the other side, so
    // the two directions mirror each other. At 16 px, a left arrow runs from x 4.48 to 10.56.
    const qreal tip = pointsLeft ? s * 0.28 : s * 0.72;
    const qreal base = pointsLeft ? s * 0.66 : s * 0.34;
    QPainterPath path;
    path.moveTo(tip, s * 0.5);
    path.lineTo(base, s * 0.22);
    path.lineTo(base, s * 0.78);
    path.closeSubpath();
    painter.fillPath(path, QColor(0x50, 0x50, 0x50));
    return pixmap;
}

QIcon arrowIcon(bool pointsLeft) {
    QIcon icon;
    // Two pixmap sizes let QIcon choose the closer one for each use.
    for (int size : {16, 32})
        icon.addPixmap(arrowPixmap(size, pointsLeft));
    return icon;
}

} // namespace

QIcon ProgramStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                                 const QWidget* widget) const {
    switch (standardIcon) {
    case SP_ArrowLeft:
    case SP_ArrowBack:
        return arrowIcon(true);
    case SP_ArrowRight:
    case SP_ArrowForward:
        return arrowIcon(false);
    // Any icon not handled above comes from the base style.
    default:
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    }
}
