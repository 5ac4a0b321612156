#include "ui/common/programicon.h"

#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <algorithm>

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
    painter.drawEllipse(QRectF(s * 0.04, s * 0.04, s * 0.92, s * 0.92));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(s * 0.42, s * 0.18, s * 0.16, s * 0.16));
    painter.drawRoundedRect(QRectF(s * 0.42, s * 0.40, s * 0.16, s * 0.42), s * 0.04, s * 0.04);
    return image;
}

namespace {

// The small pictures every window hands its window manager, and the tray
// its icon, are kept once drawn: a few kilobytes that spare each window
// drawing them again as it is made. Larger ones are drawn when asked for.
constexpr int kLargestKept = 64;

QImage keptIconImage(int side) {
    // Pictures, not pixmaps: they may outlive the application object.
    static QHash<int, QImage> kept;
    if (side > kLargestKept)
        return programIconImage(side);
    auto it = kept.constFind(side);
    if (it == kept.constEnd())
        it = kept.insert(side, programIconImage(side));
    return *it;
}

QPixmap programIconPixmap(int side) {
    return QPixmap::fromImage(keptIconImage(side));
}

// Draws the icon at whatever size is asked, when it is asked, instead of
// keeping a picture of every size in memory all day.
class ProgramIconEngine final : public QIconEngine {
public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        const int size = std::min(rect.width(), rect.height());
        if (size <= 0)
            return;
        const QRect square(rect.x() + (rect.width() - size) / 2,
                           rect.y() + (rect.height() - size) / 2, size, size);
        painter->drawPixmap(square, programIconPixmap(size));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = std::min(size.width(), size.height());
        if (side <= 0)
            return {};
        return programIconPixmap(side);
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = std::min(size.width(), size.height());
        return {side, side};
    }

    // The sizes a window hands its window manager, each drawn as a window is
    // made; others are drawn when asked for.
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        return {{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}};
    }

    QIconEngine* clone() const override { return new ProgramIconEngine; }
    QString key() const override { return QStringLiteral("velmorici"); }
};

} // namespace

QIcon programIcon() {
    return QIcon(new ProgramIconEngine);
}
