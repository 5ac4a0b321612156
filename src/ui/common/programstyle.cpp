/*
 * Replaces two pictures of the base style and hands everything else to QProxyStyle unchanged. Left
 * and back arrows, and right and forward arrows, become painted triangles. Under the fusion base
 * style only, the group box frame is drawn from fusion's own frame image, read with its format
 * named. That image is loaded once, on the first group box drawn, and shared by every later one.
 * If it cannot be read, the base style draws the frame as usual.
 */
#include "ui/common/programstyle.h"

#include <QGroupBox>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyleOption>
#include <algorithm>
#include <qdrawutil.h>

namespace {

// A solid triangle pointing left or right, in the dark grey of the style's
// own arrows.
QPixmap arrowPixmap(int size, bool pointsLeft) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    // The triangle spans x 0.28 to 0.66 of the side for left and 0.34 to 0.72 for right; at size
    // 16 pointing left, the tip is at (4.48, 8) and the base runs from y 3.52 to 12.48.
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
    // Two sizes let QIcon pick the nearer drawing for the size asked, rather than scaling one
    // picture.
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
    default:
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    }
}

void ProgramStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                 QPainter* painter, const QWidget* widget) const {
    if (element == PE_FrameGroupBox &&
        baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0) {
        // The default style's frame, drawn as it draws it, from its own picture.
        static const QPixmap frame = [] {
            QImageReader reader(
                QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png"),
                "png");
            // With detection off, the reader goes only by the named format.
            reader.setAutoDetectImageFormat(false);
            return QPixmap::fromImage(reader.read());
        }();
        // A missing or unreadable resource leaves the pixmap null, and the base style then draws
        // the frame itself.
        if (!frame.isNull()) {
            // The frame starts below the title, where the style puts it.
            constexpr int kTitleGap = 3;
            const auto* box = qobject_cast<const QGroupBox*>(widget);
            // A widget that is not a QGroupBox leaves box null and is treated as titled.
            const bool untitled = box && !box->isCheckable() && box->title().isEmpty();
            // For example, an indicator height of 13 and a font height of 17 give a top of 20; an
            // untitled box starts 3 pixels down.
            const int top = untitled
                                ? kTitleGap
                                : std::max(baseStyle()->pixelMetric(PM_ExclusiveIndicatorHeight),
                                           option->fontMetrics.height()) +
                                      kTitleGap;
            // The 6-pixel margins keep the picture's corners unstretched while its edges and
            // middle stretch over the rest.
            qDrawBorderPixmap(painter, option->rect.adjusted(0, top, 0, 0), QMargins(6, 6, 6, 6),
                              frame);
            return;
        }
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}
