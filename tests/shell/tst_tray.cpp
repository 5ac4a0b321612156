// The program in the tray: the icon's activations, the menu, closing and
// hiding the main window, ending the program, and the fallback without a
// tray host.
#include "findchild.h"
#include "fixture.h"

#include "ui/common/notebox.h"
#include "ui/mainwindow/traypresence.h"
#include "ui/reminders/reminderwindow.h"
#include "velmorici_config.h"

#include <QAction>
#include <QCloseEvent>
#include <QCursor>
#include <QFileInfo>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

class tst_Tray : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void iconAfterStart();
    void activation_data();
    void activation();
    void contextRequestOpensOneMenuAtThePointer();
    void closeReasons_data();
    void closeReasons();
    void hideButtonClearsNoteAndSelection();
    void menuEntries();
    void linksOpenTheDocumentationAndAMail();
    void showAndNewNoteEntries_data();
    void showAndNewNoteEntries();
    void exitEntryRemovesIconAndEndsWithoutAsking();
    void withoutTrayHostTheWindowIsMinimised();
};

namespace {

// Both tasks fall after the fixture's clock of 05.12.2026 14:05, so no notice window opens at
// start. Task numbers 401 and 402 match the notes written in Started.
const QStringList kTasks = {"06.12.20261000401", "07.12.20261100402"};

// A started program with two tasks whose links are recorded, not opened.
struct Started {
    // Stores the data folder, writes both tasks and a note for each, and starts the program.
    // Afterwards the tray's URL opener is replaced so that links are only collected in opened.
    Started() {
        f.storeDataFolder();
        f.writeTaskFile(kTasks);
        f.writeNote(QStringLiteral("401"), QStringLiteral("birinci not"));
        f.writeNote(QStringLiteral("402"), QStringLiteral("ikinci not"));
        f.start();
        window().tray().setUrlOpener([this](const QUrl& url) { opened.append(url); });
    }
    MainWindow& window() { return f.window(); }
    ProgramFixture f;
    QList<QUrl> opened;
};

// The icon's message, delivered as the event loop delivers it.
void emitActivation(MainWindow& w, QSystemTrayIcon::ActivationReason reason) {
    // If the tray gets the signal through a queued connection, the call is posted as a MetaCall
    // event. sendPostedEvents delivers it at once, so the handler has run when this returns.
    Q_EMIT w.tray().icon()->activated(reason);
    QCoreApplication::sendPostedEvents(&w.tray(), QEvent::MetaCall);
}

} // namespace

void tst_Tray::iconAfterStart() {
    Started s;
    MainWindow& w = s.window();
    VERIFY_PROMPTS(s.f.prompter);
    QVERIFY(w.tray().icon());
    QVERIFY(w.tray().icon()->isVisible());
    // The tooltip starts with a space before the name and version.
    QCOMPARE(w.tray().icon()->toolTip(), QStringLiteral(" Velmorıcı v.4.0.0"));
    QVERIFY(!w.isVisible());
}

void tst_Tray::activation_data() {
    QTest::addColumn<bool>("hostReportsDoubleClicks");
    QTest::addColumn<QSystemTrayIcon::ActivationReason>("reason");
    QTest::addColumn<bool>("shown");
    // A classic (XEmbed) tray: only the double click brings the window back.
    QTest::newRow("tray, double click") << true << QSystemTrayIcon::DoubleClick << true;
    QTest::newRow("tray, single click") << true << QSystemTrayIcon::Trigger << false;
    QTest::newRow("tray, middle click") << true << QSystemTrayIcon::MiddleClick << false;
    QTest::newRow("tray, unknown") << true << QSystemTrayIcon::Unknown << false;
    // A D-Bus item host reports single activations only.
    QTest::newRow("item host, activation") << false << QSystemTrayIcon::Trigger << true;
    QTest::newRow("item host, double click") << false << QSystemTrayIcon::DoubleClick << true;
    QTest::newRow("item host, middle click") << false << QSystemTrayIcon::MiddleClick << false;
}

void tst_Tray::activation() {
    QFETCH(bool, hostReportsDoubleClicks);
    QFETCH(QSystemTrayIcon::ActivationReason, reason);
    QFETCH(bool, shown);
    Started s;
    MainWindow& w = s.window();
    // Whether the host reports double clicks decides if a plain Trigger counts as the request to
    // show the window.
    w.tray().setHostReportsDoubleClicks(hostReportsDoubleClicks);
    emitActivation(w, reason);
    QCOMPARE(w.isVisible(), shown);
    // The window is shown normal, never minimised, and the second identical activation keeps it
    // that way.
    QVERIFY(!w.isMinimized());
    // Once shown, the same message again changes nothing.
    emitActivation(w, reason);
    QCOMPARE(w.isVisible(), shown);
    QCOMPARE(w.tasks().count(), kTasks.size());
    VERIFY_PROMPTS(s.f.prompter);
}

// Opening the menu runs a nested event loop. The zero-delay timer fires inside it, with the menu
// open and the tray reporting busy(). Any Context or DoubleClick sent then must be ignored, so
// exactly one aboutToShow fires.
void tst_Tray::contextRequestOpensOneMenuAtThePointer() {
    Started s;
    MainWindow& w = s.window();
    QSignalSpy menus(child<QMenu>(w, "anamenu"), &QMenu::aboutToShow);
    const QPoint pointer(120, 90);
    QCursor::setPos(pointer);
    bool checkedInside = false;
    QPoint menuAt;
    // Runs while the menu waits for the user: further messages from the icon
    // arrive then and must all be ignored.
    QTimer::singleShot(0, &w, [&] {
        checkedInside = true;
        QVERIFY(child<QMenu>(w, "anamenu")->isVisible());
        QVERIFY(w.tray().busy());
        menuAt = child<QMenu>(w, "anamenu")->pos();
        // Closes a second menu, should one open, so the test goes on.
        QTimer::singleShot(0, &w, [&] { child<QMenu>(w, "anamenu")->close(); });
        emitActivation(w, QSystemTrayIcon::Context);
        emitActivation(w, QSystemTrayIcon::DoubleClick);
        child<QMenu>(w, "anamenu")->close();
    });
    // Should menus nest after all, the test ends them instead of hanging.
    bool nested = false;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, &w, [&nested] {
        nested = true;
        // exit(1) ends the waiting loops, so nested menus stop the test instead of hanging it.
        QCoreApplication::exit(1);
    });
    watchdog.start(10000);
    emitActivation(w, QSystemTrayIcon::Context);
    watchdog.stop();
    QVERIFY(!nested);
    QVERIFY(checkedInside);
    QCOMPARE(menus.count(), 1);
    // Moving the pointer may not take effect on every platform, so the menu's position is compared
    // only when the pointer really moved.
    if (QCursor::pos() == pointer)
        QCOMPARE(menuAt, pointer);
    QVERIFY(!w.isVisible());
    // Once the menu is closed without a choice, the window stays hidden and busy() is cleared
    // again, so the next double click shows it.
    QVERIFY(!w.tray().busy());
    // Afterwards the icon answers again.
    emitActivation(w, QSystemTrayIcon::DoubleClick);
    QVERIFY(w.isVisible());
    VERIFY_PROMPTS(s.f.prompter);
}

void tst_Tray::closeReasons_data() {
    QTest::addColumn<bool>("byProgram");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("the user's close box") << false << false;
    QTest::newRow("the program ends") << true << true;
}

// Whether the user or the program closes, the window hides while the icon stays. The close result
// differs: refused for the user, accepted for the program. Note, selection, tasks and Timer1
// survive, and the program does not end.
void tst_Tray::closeReasons() {
    QFETCH(bool, byProgram);
    QFETCH(bool, accepted);
    Started s;
    MainWindow& w = s.window();
    w.tray().showMainWindow();
    w.selectTask(1);
    child<NoteBox>(w, "Rich1")->setNoteText(QStringLiteral("yarım kalan not"));
    // setClosingByProgram marks the coming close as the program's own, and that flag decides the
    // return value of close().
    w.setClosingByProgram(byProgram);
    QCOMPARE(w.close(), accepted);
    QVERIFY(!w.isVisible());
    QVERIFY(w.tray().icon()->isVisible());
    // Everything stays as it was for when the window comes back.
    emitActivation(w, QSystemTrayIcon::DoubleClick);
    QVERIFY(w.isVisible());
    QCOMPARE(child<NoteBox>(w, "Rich1")->noteText(), QStringLiteral("yarım kalan not"));
    QCOMPARE(w.selectedTaskPosition(), 1);
    QCOMPARE(w.tasks().count(), kTasks.size());
    QVERIFY(child<QTimer>(w, "Timer1")->isActive());
    QVERIFY(s.f.endedWith.isEmpty());
    VERIFY_PROMPTS(s.f.prompter);
}

// Unlike a close, Command2 clears the note and the selection as it hides. The task list and the
// file stay unchanged.
void tst_Tray::hideButtonClearsNoteAndSelection() {
    Started s;
    MainWindow& w = s.window();
    w.tray().showMainWindow();
    w.selectTask(0);
    child<NoteBox>(w, "Rich1")->setNoteText(QStringLiteral("kaydedilmemiş not"));
    QCOMPARE(child<QPushButton>(w, "Command2")->text(),
             QStringLiteral("Kutuları temizle ve saklan"));
    QTest::mouseClick(child<QPushButton>(w, "Command2"), Qt::LeftButton);
    QVERIFY(!w.isVisible());
    QCOMPARE(child<NoteBox>(w, "Rich1")->noteText(), QString());
    // A selected position of -1 means no task is selected.
    QCOMPARE(w.selectedTaskPosition(), -1);
    // Nothing is saved and nothing removed.
    QCOMPARE(w.tasks().count(), kTasks.size());
    QCOMPARE(s.f.taskFileLines(), kTasks);
    QVERIFY(w.tray().icon()->isVisible());
    VERIFY_PROMPTS(s.f.prompter);
}

void tst_Tray::menuEntries() {
    Started s;
    MainWindow& w = s.window();
    // The menu must hold these six actions in this exact order, with mnuayrac as the separator.
    QCOMPARE(child<QMenu>(w, "anamenu")->actions(),
             QList<QAction*>({child<QAction>(w, "mnugoster"), child<QAction>(w, "mnuyeni"),
                              child<QAction>(w, "mnukorva"), child<QAction>(w, "mnuemail"),
                              child<QAction>(w, "mnuayrac"), child<QAction>(w, "mnucik")}));
    QCOMPARE(child<QAction>(w, "mnugoster")->text(), QStringLiteral("Göster"));
    QVERIFY(child<QAction>(w, "mnugoster")->font().bold());
    // The show entry is both bold and the default action; the new-note entry is not bold.
    QCOMPARE(child<QMenu>(w, "anamenu")->defaultAction(), child<QAction>(w, "mnugoster"));
    QCOMPARE(child<QAction>(w, "mnuyeni")->text(), QStringLiteral("Yeni not"));
    QVERIFY(!child<QAction>(w, "mnuyeni")->font().bold());
    QVERIFY(child<QAction>(w, "mnuayrac")->isSeparator());
    QVERIFY(!child<QAction>(w, "mnukorva")->text().isEmpty());
    QCOMPARE(child<QAction>(w, "mnuemail")->text(),
             QStringLiteral("E-Posta gönder (" VELMORICI_CONTACT ")"));
    QCOMPARE(child<QAction>(w, "mnucik")->text(), QStringLiteral("Velmorıcıyı tamamen kapat"));
    QVERIFY(!child<QLabel>(w, "Label5")->text().isEmpty());
}

void tst_Tray::showAndNewNoteEntries_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("noteAfter");
    QTest::newRow("Göster keeps the note") << "mnugoster"
                                           << "yarım kalan not";
    QTest::newRow("Yeni not empties it") << "mnuyeni" << QString();
}

void tst_Tray::showAndNewNoteEntries() {
    QFETCH(QString, entry);
    QFETCH(QString, noteAfter);
    Started s;
    MainWindow& w = s.window();
    w.selectTask(1);
    child<NoteBox>(w, "Rich1")->setNoteText(QStringLiteral("yarım kalan not"));
    // The window is hidden first, so the chosen menu entry has to bring it back.
    w.tray().hideMainWindow();
    QVERIFY(!w.isVisible());
    // Chosen from the open menu, as the user does.
    QTimer::singleShot(0, &w, [&] {
        QMenu* menu = child<QMenu>(w, "anamenu");
        QTest::mouseClick(menu, Qt::LeftButton, {},
                          menu->actionGeometry(child<QAction>(w, qPrintable(entry))).center());
    });
    emitActivation(w, QSystemTrayIcon::Context);
    QVERIFY(w.isVisible());
    QCOMPARE(child<NoteBox>(w, "Rich1")->toPlainText(), noteAfter);
    // Only the new-note entry drops the selection; after the show entry the selection is not
    // checked.
    if (noteAfter.isEmpty())
        QCOMPARE(w.selectedTaskPosition(), -1);
    QCOMPARE(s.f.taskFileLines(), kTasks);
    VERIFY_PROMPTS(s.f.prompter);
}

// Three links are collected: the mnukorva entry, the mnuemail entry, and a click on Label5, which
// opens the same target as mnukorva.
void tst_Tray::linksOpenTheDocumentationAndAMail() {
    Started s;
    MainWindow& w = s.window();
    w.tray().showMainWindow();
    child<QAction>(w, "mnukorva")->trigger();
    child<QAction>(w, "mnuemail")->trigger();
    QTest::mouseClick(child<QLabel>(w, "Label5"), Qt::LeftButton);
    QCOMPARE(s.opened.size(), 3);
    const QString page = QStringLiteral(VELMORICI_PROJECT_PAGE);
    // With no project page configured, the documentation link is the local README.md file.
    if (page.isEmpty()) {
        QVERIFY(s.opened[0].isLocalFile());
        QCOMPARE(QFileInfo(s.opened[0].toLocalFile()).fileName(), QStringLiteral("README.md"));
    } else {
        QCOMPARE(s.opened[0], QUrl(page));
    }
    QCOMPARE(s.opened[1], QUrl(QStringLiteral("mailto:" VELMORICI_CONTACT)));
    QCOMPARE(s.opened[2], s.opened[0]);
    // Opening them changes nothing else.
    QVERIFY(w.isVisible());
    QVERIFY(s.f.endedWith.isEmpty());
    VERIFY_PROMPTS(s.f.prompter);
}

// An open reminder window must not stop the exit or bring a box. The exit must hide the icon and
// close the window as the program's own close before endProgram gets code 0, and it must leave the
// task file untouched.
void tst_Tray::exitEntryRemovesIconAndEndsWithoutAsking() {
    Started s;
    MainWindow& w = s.window();
    w.tray().showMainWindow();
    auto* reminder = new ReminderWindow(w.context());
    reminder->show();
    bool iconGoneFirst = false;
    bool windowClosed = false;
    // The hook checks the icon and the window at the moment of the call, so it proves their order,
    // not just the final state.
    s.f.services->endProgram = [&](int code) {
        s.f.endedWith.append(code);
        iconGoneFirst = !w.tray().icon()->isVisible();
        windowClosed = !w.isVisible() && w.closingByProgram();
    };
    // Chosen from the open menu, as the user does.
    QTimer::singleShot(0, &w, [&] {
        QTest::mouseClick(
            child<QMenu>(w, "anamenu"), Qt::LeftButton, {},
            child<QMenu>(w, "anamenu")->actionGeometry(child<QAction>(w, "mnucik")).center());
    });
    emitActivation(w, QSystemTrayIcon::Context);
    QCOMPARE(s.f.endedWith, QList<int>({0}));
    QVERIFY(iconGoneFirst);
    QVERIFY(windowClosed);
    // The task file is left as it was; nothing needs saving.
    QCOMPARE(s.f.taskFileLines(), kTasks);
    VERIFY_PROMPTS(s.f.prompter);
    delete reminder;
}

// Without a tray host, a start or hide minimises the window instead of hiding it, and the user's
// close is refused. trayAvailable is read at each close, so once a host appears the same close
// hides the window.
void tst_Tray::withoutTrayHostTheWindowIsMinimised() {
    ProgramFixture f;
    f.storeDataFolder();
    f.trayAvailable = false;
    MainWindow& w = f.start();
    // A hidden window without an icon to bring it back would be lost.
    QVERIFY(w.isVisible());
    QVERIFY(w.isMinimized());
    QVERIFY(w.tray().icon()->isVisible());
    emitActivation(w, QSystemTrayIcon::DoubleClick);
    QVERIFY(!w.isMinimized());
    QTest::mouseClick(child<QPushButton>(w, "Command2"), Qt::LeftButton);
    QVERIFY(w.isVisible());
    QVERIFY(w.isMinimized());
    w.showNormal();
    QVERIFY(!w.close());
    QVERIFY(w.isVisible());
    QVERIFY(w.isMinimized());
    // A panel that comes up later: from then on the window hides.
    f.trayAvailable = true;
    w.showNormal();
    QVERIFY(!w.close());
    QVERIFY(!w.isVisible());
    QVERIFY(f.endedWith.isEmpty());
    VERIFY_PROMPTS(f.prompter);
}

QTEST_MAIN(tst_Tray)
#include "tst_tray.moc"
