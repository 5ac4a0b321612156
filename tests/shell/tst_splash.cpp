// The splash window: what it shows before it is first seen, its three ticks,
// and the hand-over to the main window.
#include "findchild.h"
#include "fixture.h"

#include "platform/linux/singleinstance.h"
#include "ui/common/twips.h"
#include "ui/mainwindow/traypresence.h"
#include "ui/splash/splashwindow.h"
#include "velmorici_config.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>

// Splash tests: labels and window properties before any tick, the three timer ticks and what the
// third one starts.
class tst_Splash : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void shownWithItsVersionOnTop();
    void threeTicksThenTheMainWindowLoads();
    void itsOwnTimerDrivesTheTicks();
    void theUserCannotCloseIt();
    void secondCopyShowsItsSplashBeforeTheRefusal();
};

namespace {

// Notes the version label's text when the window is first shown.
class FirstShowWatcher : public QObject {
public:
    // The filter is installed on construction, so the watcher must exist before showAndWait.
    explicit FirstShowWatcher(SplashWindow& splash) : splash_(splash) {
        splash.installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only the first Show event is recorded; seen keeps later ones from overwriting it.
        if (watched == &splash_ && event->type() == QEvent::Show && !seen) {
            seen = true;
            versionAtShow = child<QLabel>(splash_, "lblVersion")->text();
        }
        // Returning false lets the event go on to the splash.
        return false;
    }
    bool seen = false;
    QString versionAtShow;

private:
    SplashWindow& splash_;
};

} // namespace

void tst_Splash::shownWithItsVersionOnTop() {
    int loads = 0;
    ProgramFixture f;
    SplashWindow splash([&]() -> MainWindow& {
        ++loads;
        return f.start();
    });
    // Before the window is shown, the version label still holds its initial text; it is replaced
    // by the time of the first show.
    QCOMPARE(child<QLabel>(splash, "lblVersion")->text(), QStringLiteral("Sürüm 4.0"));
    FirstShowWatcher watcher(splash);
    splash.showAndWait();
    QVERIFY(watcher.seen);
    QCOMPARE(watcher.versionAtShow, QStringLiteral("v.4.0.0"));
    QVERIFY(splash.isVisible());
    // Showing the splash must not build the main window yet.
    QCOMPARE(loads, 0);

    QCOMPARE(child<QLabel>(splash, "lblProductName")->text(), QStringLiteral("VELMORICI"));
    QCOMPARE(child<QLabel>(splash, "lblWarning")->text(),
             QStringLiteral("VELMORICI motoru 4.0/2010"));
#ifndef Q_OS_WIN
    QCOMPARE(child<QLabel>(splash, "lblPlatform")->text(), QStringLiteral("Linux sistemleri için"));
    QCOMPARE(child<QLabel>(splash, "Label2")->text(), QString());
#endif
    QVERIFY(!child<QLabel>(splash, "imgLogo")->pixmap().isNull());
    QVERIFY(
        child<QLabel>(splash, "lblContact")->text().contains(QStringLiteral(VELMORICI_CONTACT)));
    for (QLabel* maker : {child<QLabel>(splash, "lblMaker"), child<QLabel>(splash, "lblAuthor"),
                          child<QLabel>(splash, "lblLicence")})
        QVERIFY2(!maker->text().isEmpty(), qPrintable(maker->objectName()));
    // Every label on the splash sits directly on Frame1.
    for (QLabel* label : splash.findChildren<QLabel*>())
        QCOMPARE(label->parentWidget(), child<QFrame>(splash, "Frame1"));

    // A fixed dialog without buttons, on top, not taking the focus.
    QCOMPARE(splash.windowType(), Qt::Dialog);
    QVERIFY(splash.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(!splash.windowFlags().testFlag(Qt::WindowMinMaxButtonsHint));
    QVERIFY(!splash.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(splash.testAttribute(Qt::WA_ShowWithoutActivating));
    // The fixed size is given in twips and converted to pixels for this widget, and it is the
    // minimum and maximum as well, so the window cannot be resized.
    const QSize client = twipsSize(&splash, 7095, 4050);
    QCOMPARE(splash.size(), client);
    QCOMPARE(splash.minimumSize(), client);
    QCOMPARE(splash.maximumSize(), client);
    const QPoint centre = splash.screen()->availableGeometry().center();
    // A difference of up to one pixel allows for rounding when centring on the available area.
    QVERIFY(qAbs(splash.frameGeometry().center().x() - centre.x()) <= 1);
    QVERIFY(qAbs(splash.frameGeometry().center().y() - centre.y()) <= 1);

    QCOMPARE(child<QTimer>(splash, "Timer1")->interval(), 1000);
    QVERIFY(child<QTimer>(splash, "Timer1")->isActive());
    QCOMPARE(splash.ticks(), 0);
}

void tst_Splash::threeTicksThenTheMainWindowLoads() {
    ProgramFixture f;
    f.storeDataFolder();
    const QString movedFolder = f.root() + QStringLiteral("/moved/");
    int loads = 0;
    SplashWindow splash([&]() -> MainWindow& {
        ++loads;
        MainWindow& w = f.start();
        // The box is only an editor of the stored setting: what it holds
        // after the load does not move the data folder in use.
        child<QLineEdit>(w, "veriyolu")->setText(movedFolder);
        return w;
    });
    splash.showAndWait();
    // The first two ticks change nothing but the count: the splash stays up, the timer runs and
    // nothing is loaded.
    for (int tick = 1; tick <= 2; ++tick) {
        splash.tick();
        QCOMPARE(splash.ticks(), tick);
        QVERIFY(splash.isVisible());
        QVERIFY(child<QTimer>(splash, "Timer1")->isActive());
        QCOMPARE(loads, 0);
    }
    // The third tick stops the timer, hides the splash and loads the main window exactly once.
    splash.tick();
    QVERIFY(!child<QTimer>(splash, "Timer1")->isActive());
    QVERIFY(!splash.isVisible());
    QCOMPARE(loads, 1);
    MainWindow& w = f.window();
    // An empty endedWith means the program did not end during the start.
    QVERIFY(f.endedWith.isEmpty());
    QVERIFY(w.tray().icon()->isVisible());
    // The program starts into the tray: the icon shows but the main window stays hidden.
    QVERIFY(!w.isVisible());
    // The store still uses the data folder stored beforehand, not the one typed into the box
    // during the load.
    QCOMPARE(w.store().folder(), f.dataFolder());
    VERIFY_PROMPTS(f.prompter);
}

void tst_Splash::itsOwnTimerDrivesTheTicks() {
    ProgramFixture f;
    f.storeDataFolder();
    int loads = 0;
    SplashWindow splash([&]() -> MainWindow& {
        ++loads;
        return f.start();
    });
    splash.showAndWait();
    // A shorter beat than the second of the running program.
    child<QTimer>(splash, "Timer1")->setInterval(5);
    // The 5 ms timer, not the test, drives the ticks, so the test waits until the load has
    // happened.
    QTRY_COMPARE(loads, 1);
    QCOMPARE(splash.ticks(), 3);
    QVERIFY(!child<QTimer>(splash, "Timer1")->isActive());
    QVERIFY(!splash.isVisible());
    VERIFY_PROMPTS(f.prompter);
}

void tst_Splash::theUserCannotCloseIt() {
    ProgramFixture f;
    f.storeDataFolder();
    int loads = 0;
    // As the program makes it: deleted when it closes.
    auto* splash = new SplashWindow([&] {
        ++loads;
        f.start();
    });
    splash->setAttribute(Qt::WA_DeleteOnClose);
    // The guard becomes null once the splash is deleted, which shows when WA_DeleteOnClose has
    // acted.
    const QPointer<SplashWindow> alive(splash);
    splash->showAndWait();
    child<QTimer>(splash, "Timer1")->setInterval(5);
    // Alt+F4 or the window manager's close: the splash stays and the start
    // goes on, so the program is never left without a window or a tray icon.
    QVERIFY(!splash->close());
    QVERIFY(alive);
    QVERIFY(splash->isVisible());
    QTRY_COMPARE(loads, 1);
    QVERIFY(f.window().tray().icon()->isVisible());
    QVERIFY(child<QTimer>(f.window(), "Timer1")->isActive());
    // After the load the splash closes itself, and this close is the one that deletes it.
    QTRY_VERIFY(alive.isNull());
    VERIFY_PROMPTS(f.prompter);
}

void tst_Splash::secondCopyShowsItsSplashBeforeTheRefusal() {
    ProgramFixture f;
    f.storeDataFolder();
    // This lock is held before the splash starts, so the start is expected to report a copy
    // already running.
    SingleInstance running(f.root() + QStringLiteral("/velmorici.lock"));
    QVERIFY(running.acquire());
    f.prompter.expect(okBox(QStringLiteral("Velmorıcı programı zaten çalışıyor!"), std::nullopt,
                            PromptIcon::Exclamation),
                      QStringLiteral("Velmorıcı"), PromptAnswer::Ok);
    SplashWindow splash([&]() -> MainWindow& { return f.start(); });
    splash.showAndWait();
    splash.tick();
    splash.tick();
    QVERIFY(splash.isVisible());
    // The refusal is not shown during the first two ticks, while the splash is still up.
    QVERIFY(f.prompter.asked().isEmpty());
    splash.tick();
    VERIFY_PROMPTS(f.prompter);
    // The refused start ends the program with code 0 and leaves no tray icon.
    QCOMPARE(f.endedWith, QList<int>({0}));
    QVERIFY(!f.window().tray().icon()->isVisible());
    QVERIFY(!splash.isVisible());
}

QTEST_MAIN(tst_Splash)
#include "tst_splash.moc"
