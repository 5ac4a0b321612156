/*
 * Paints the program icon in code at any pixel size. It gathers several fixed sizes into one
 * QIcon, which is built on the first call and returned from then on.
 */
#include "programicon.h"

#include <QPainter>
#include <QPixmap>

// The launcher's scalable icon (data/velmorici.svg) repeats these
// proportions; change both together.
QImage programIconImage(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    painter.setPen(QPen(QColor(0x0b, 0x3d, 0x91), s / 32.0));
    painter.setBrush(QColor(0x1e, 0x6f, 0xd9));
    // The disc is inset by 4% of the size on each side, and the pen is 1/32 of the size wide (1 px
    // at 32), so the half of the stroke outside the disc stays within the image.
    painter.drawEllipse(QRectF(s * 0.04, s * 0.04, s * 0.92, s * 0.92));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(s * 0.42, s * 0.18, s * 0.16, s * 0.16));
    painter.drawRoundedRect(QRectF(s * 0.42, s * 0.40, s * 0.16, s * 0.42), s * 0.04, s * 0.04);
    return image;
}

QIcon programIcon() {
    // The lambda runs on the first call only. Later calls return the icon it built.
    static const QIcon icon = [] {
        QIcon i;
        // With several pixmap sizes, QIcon can pick the nearest one for each place instead of
        // scaling a single image.
        for (int size : {16, 22, 24, 32, 48, 64, 128})
            i.addPixmap(QPixmap::fromImage(programIconImage(size)));
        return i;
    }();
    return icon;
}
