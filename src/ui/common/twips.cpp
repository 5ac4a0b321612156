/*
 * Converts twips to pixels by the widget's horizontal logical dpi, using 96 without a widget or
 * with a non-positive dpi.
 */
#include "ui/common/twips.h"

#include <QWidget>
#include <cmath>

int twipsToPixels(const QWidget* widget, int twips) {
    const int dpi = widget ? widget->logicalDpiX() : 96;
    // For example, 1500 twips is 100 px at 96 dpi and 150 at 144 dpi.
    return int(std::lround(double(twips) * (dpi > 0 ? dpi : 96) / 1440.0));
}

QSize twipsSize(const QWidget* widget, int widthTwips, int heightTwips) {
    return {twipsToPixels(widget, widthTwips), twipsToPixels(widget, heightTwips)};
}

QRect twipsRect(const QWidget* widget, int left, int top, int width, int height) {
    return {twipsToPixels(widget, left), twipsToPixels(widget, top), twipsToPixels(widget, width),
            twipsToPixels(widget, height)};
}
