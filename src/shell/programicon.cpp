#include "programicon.h"

#include <QPainter>
#include <QPixmap>

namespace {

QPixmap drawInformationSign(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    painter.setPen(QPen(QColor(0x0b, 0x3d, 0x91), s / 32.0));
    painter.setBrush(QColor(0x1e, 0x6f, 0xd9));
    painter.drawEllipse(QRectF(s * 0.04, s * 0.04, s * 0.92, s * 0.92));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(s * 0.42, s * 0.18, s * 0.16, s * 0.16));
    painter.drawRoundedRect(QRectF(s * 0.42, s * 0.40, s * 0.16, s * 0.42), s * 0.04, s * 0.04);
    return pixmap;
}

} // namespace

QIcon programIcon() {
    static const QIcon icon = [] {
        QIcon i;
        for (int size : {16, 22, 24, 32, 48, 64, 128})
            i.addPixmap(drawInformationSign(size));
        return i;
    }();
    return icon;
}
