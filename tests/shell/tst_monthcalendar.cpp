// The main window's calendar is made only when the window is first shown,
// and nothing of the date chosen before is lost on the way.
#include "findchild.h"
#include "fixture.h"
#include "ui/common/monthcalendar.h"
#include "ui/reminders/reminderclock.h"

#include <QCalendarWidget>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

class tst_MonthCalendar : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void madeWhenFirstShown();
    void notMadeByTheStartUp();
};

void tst_MonthCalendar::madeWhenFirstShown() {
    QWidget window;
    auto* calendar = new MonthCalendar(QLocale(QLocale::Turkish, QLocale::Turkey));
    (new QVBoxLayout(&window))->addWidget(calendar);
    QSignalSpy clicks(calendar, &MonthCalendar::clicked);
    calendar->setSelectedDate(QDate(2027, 3, 1));
    calendar->setSelectedDate(QDate()); // ignored, as the calendar ignores it
    QCOMPARE(calendar->selectedDate(), QDate(2027, 3, 1));
    QVERIFY(!calendar->isMade());

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(calendar->isMade());
    QCalendarWidget* made = window.findChild<QCalendarWidget*>();
    QCOMPARE(made, calendar->calendar());
    QVERIFY(made->isVisible());
    QCOMPARE(made->selectedDate(), QDate(2027, 3, 1));
    QCOMPARE(made->locale().language(), QLocale::Turkish);
    QCOMPARE(made->firstDayOfWeek(), Qt::Monday);
    QCOMPARE(made->verticalHeaderFormat(), QCalendarWidget::NoVerticalHeader);
    // The window makes room for it.
    QTRY_VERIFY(calendar->width() >= made->minimumSizeHint().width() &&
                calendar->height() >= made->minimumSizeHint().height());

    calendar->setSelectedDate(QDate(2027, 4, 2));
    QCOMPARE(made->selectedDate(), QDate(2027, 4, 2));
    QCOMPARE(calendar->selectedDate(), QDate(2027, 4, 2));
    Q_EMIT made->clicked(QDate(2027, 4, 3));
    QCOMPARE(clicks.size(), 1);
    QCOMPARE(clicks.first().first().toDate(), QDate(2027, 4, 3));
}

// The program starts into the tray: the start-up and the rebuild set the
// date without making the calendar.
void tst_MonthCalendar::notMadeByTheStartUp() {
    ProgramFixture f;
    f.storeDataFolder();
    MainWindow& w = f.start();
    w.reminderClock().rebuildLists();
    QCoreApplication::processEvents();
    QVERIFY(!child<MonthCalendar>(w, "goster1")->isMade());
    QVERIFY(!w.findChild<QCalendarWidget*>());
    QCOMPARE(child<MonthCalendar>(w, "goster1")->selectedDate(), f.clock.now().date());

    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(child<MonthCalendar>(w, "goster1")->isMade());
    QCOMPARE(child<MonthCalendar>(w, "goster1")->calendar()->selectedDate(), f.clock.now().date());
    // Made before the window came up, it was laid out in full at once.
    const QSize least = child<MonthCalendar>(w, "goster1")->calendar()->minimumSizeHint();
    QVERIFY(child<MonthCalendar>(w, "goster1")->width() >= least.width() &&
            child<MonthCalendar>(w, "goster1")->height() >= least.height());
}

QTEST_MAIN(tst_MonthCalendar)
#include "tst_monthcalendar.moc"
