// The program's style: the calendar comes up without the image format
// plugins, and its month buttons still show arrows pointing the right way.
#include "ui/common/programstyle.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QFile>
#include <QGroupBox>
#include <QStyleFactory>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Lists the files mapped into this process; empty where /proc is not available, which makes the
// test skip.
QByteArray mappedFiles() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) ? maps.readAll() : QByteArray();
}

// The first and last columns with any visible pixel.
std::pair<int, int> inkColumns(const QImage& image) {
    // Starting with first past the right edge and last at -1 means an image with no ink returns a
    // second value of -1.
    int first = image.width(), last = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

// Where the widest column of ink is: the base of a triangle.
int widestColumn(const QImage& image) {
    int best = -1, bestCount = -1;
    for (int x = 0; x < image.width(); ++x) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            count += qAlpha(image.pixel(x, y)) > 128 ? 1 : 0;
        // Strictly greater keeps the leftmost column among equally wide ones.
        if (count > bestCount) {
            bestCount = count;
            best = x;
        }
    }
    return best;
}

} // namespace

class tst_ProgramStyle : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void calendarLoadsNoImagePlugins();
    void monthButtonsPointOutwards();
    void groupBoxesLookAsTheDefaultStyleDrawsThem_data();
    void groupBoxesLookAsTheDefaultStyleDrawsThem();
};

void tst_ProgramStyle::initTestCase() {
    // Every test in this class runs under the program's style; QApplication takes ownership of the
    // style object.
    QApplication::setStyle(new ProgramStyle);
}

void tst_ProgramStyle::calendarLoadsNoImagePlugins() {
    if (mappedFiles().isEmpty())
        QSKIP("No list of mapped files on this system");
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    // The calendar and both a titled and an untitled group box are shown, so their drawing code
    // runs before the mapped files are read.
    layout->addWidget(new QCalendarWidget);
    layout->addWidget(new QGroupBox(QStringLiteral("Ses Ayarı")));
    layout->addWidget(new QGroupBox);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Grabbing forces a full paint, so any plugin loaded while drawing is already mapped by the
    // time it is checked.
    window.grab();
    QByteArrayList plugins;
    for (const QByteArray& line : mappedFiles().split('\n'))
        if (line.contains("/imageformats/"))
            plugins << line.mid(line.lastIndexOf(' ') + 1);
    QVERIFY2(plugins.isEmpty(), plugins.join(' ').constData());
}

void tst_ProgramStyle::monthButtonsPointOutwards() {
    QCalendarWidget calendar;
    auto* previous = calendar.findChild<QToolButton*>(QStringLiteral("qt_calendar_prevmonth"));
    auto* next = calendar.findChild<QToolButton*>(QStringLiteral("qt_calendar_nextmonth"));
    QVERIFY(previous && next);
    // At 16 by 16 pixels, column 8 is the middle, which the base checks below compare against.
    const QImage left = previous->icon().pixmap(16, 16).toImage();
    const QImage right = next->icon().pixmap(16, 16).toImage();
    QVERIFY(inkColumns(left).second >= 0 && inkColumns(right).second >= 0);
    // A left arrow has its base on the right, a right arrow on the left.
    QVERIFY(widestColumn(left) > 8);
    QVERIFY(widestColumn(right) < 8);
}

void tst_ProgramStyle::groupBoxesLookAsTheDefaultStyleDrawsThem_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("checkable");
    QTest::newRow("untitled") << QString() << false;
    QTest::newRow("titled") << QStringLiteral("Ses Ayarı") << false;
    QTest::newRow("checkable") << QStringLiteral("Ses Ayarı") << true;
}

void tst_ProgramStyle::groupBoxesLookAsTheDefaultStyleDrawsThem() {
    QFETCH(QString, title);
    QFETCH(bool, checkable);
    // Only the style differs between the two grabs; the title, checkability and size are the same.
    auto grab = [&](QStyle* style) {
        QGroupBox box(title);
        box.setCheckable(checkable);
        box.setStyle(style);
        box.resize(180, 90);
        return box.grab().toImage();
    };
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("fusion")));
    // The program's style wraps its own fusion instance, apart from the one compared against.
    ProgramStyle program(QStyleFactory::create(QStringLiteral("fusion")));
    QCOMPARE(grab(&program), grab(fusion.get()));
}

QTEST_MAIN(tst_ProgramStyle)
#include "tst_programstyle.moc"
