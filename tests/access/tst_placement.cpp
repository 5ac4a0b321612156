// Where windows go: whole on the screen, and the reminders of one minute
// stepping down from the middle.
#include "ui/common/placement.h"

#include <QTest>

class tst_Placement : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keptInside_data();
    void keptInside();
    void cascadeStaysOnTheScreen();
};

// The area runs from x 0 to 640 and from y 12 to 400. For example, a 300-wide frame wanted at x
// 500 would pass 640, so it is kept at 640 − 300 = 340. A frame larger than the area is pinned to
// the area's top-left corner. On the second screen the kept point is 3200 − 400 = 2800 and 1080 −
// 300 = 780.
void tst_Placement::keptInside_data() {
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QPoint>("wanted");
    QTest::addColumn<QPoint>("kept");
    const QRect screen(0, 12, 640, 388);
    QTest::newRow("inside") << screen << QSize(300, 200) << QPoint(20, 40) << QPoint(20, 40);
    QTest::newRow("past the right")
        << screen << QSize(300, 200) << QPoint(500, 40) << QPoint(340, 40);
    QTest::newRow("above the top")
        << screen << QSize(300, 200) << QPoint(10, -30) << QPoint(10, 12);
    QTest::newRow("below and left")
        << screen << QSize(300, 200) << QPoint(-50, 390) << QPoint(0, 200);
    QTest::newRow("larger than the area")
        << screen << QSize(700, 500) << QPoint(87, 141) << QPoint(0, 12);
    QTest::newRow("second screen")
        << QRect(1280, 0, 1920, 1080) << QSize(400, 300) << QPoint(3100, 900) << QPoint(2800, 780);
}

void tst_Placement::keptInside() {
    QFETCH(QRect, area);
    QFETCH(QSize, frame);
    QFETCH(QPoint, wanted);
    QFETCH(QPoint, kept);
    QCOMPARE(::keptInside(area, frame, wanted), kept);
}

// Twelve windows, each 360 by 250 with a step of 24, are placed one after another. Every placement
// must lie wholly inside the area.
void tst_Placement::cascadeStaysOnTheScreen() {
    const QRect area(0, 12, 640, 388);
    const QSize frame(360, 250);
    QPoint previous;
    for (int i = 0; i < 12; ++i) {
        const QPoint p = cascadePosition(area, frame, i, 24);
        QVERIFY2(area.contains(QRect(p, frame)), qPrintable(QString::number(i)));
        // Each window steps 24 right and 24 down from the one before, unless its position went
        // back to the first window's spot.
        if (i > 0 && p != cascadePosition(area, frame, 0, 24))
            QCOMPARE(p - previous, QPoint(24, 24));
        previous = p;
    }
    // The first window of a cascade sits at (139, 80), near the middle of the area.
    QCOMPARE(cascadePosition(area, frame, 0, 24), QPoint(139, 80));
}

QTEST_MAIN(tst_Placement)
#include "tst_placement.moc"
