#pragma once

#include <QProxyStyle>

// The desktop's own style, with two of its pictures read by the program:
// the arrows of the calendar's month buttons and the frame of the default
// style's group boxes. The style reads them from picture files without
// naming their format, and Qt finds the format out by loading every image
// format plugin it has; a program that waits in the tray all day should not
// carry those libraries for three small pictures.
class ProgramStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};
