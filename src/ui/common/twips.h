#pragma once

#include <QRect>
#include <QSize>

class QWidget;

// Window sizes are designed in twips: 1440 to the inch, 15 to a pixel at
// 96 dpi. They scale with the screen's logical dpi.
int twipsToPixels(const QWidget* widget, int twips);
QSize twipsSize(const QWidget* widget, int widthTwips, int heightTwips);
QRect twipsRect(const QWidget* widget, int left, int top, int width, int height);
