// The program with the keyboard alone: Tab leaves the note boxes, the tab
// orders of the windows, Enter on the default button of the frame in use,
// and the main window's keys.
#include "findchild.h"
#include "fixture.h"
#include "ui/common/linklabel.h"
#include "ui/common/monthcalendar.h"
#include "ui/common/notebox.h"
#include "ui/mainwindow/pendingtaskspanel.h"
#include "ui/mainwindow/traypresence.h"
#include "ui/reminders/reminderclock.h"
#include "ui/reminders/reminderwindow.h"
#include "ui/reminders/reschedulewindow.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSettings>
#include <QTest>

// cleanup runs after every test and closes any reminders left open. Tests that open reminders
// therefore do not leak windows into the next test.
class tst_Keyboard : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void tabLeavesTheNoteBox_data();
    void tabLeavesTheNoteBox();
    void tabOrders_data();
    void tabOrders();
    void enterPressesTheNoticeButton();
    void enterSavesOutsideTheNoteBoxOnly();
    void enterInTheSettingsFrame();
    void enterConfirmsTheRescheduling();
    void enterOnASnoozeButton();
    void mainWindowKeys();
    void deleteKeyOnTheList();
    void linkOpensWithEnter();
};

namespace {

QDateTime at(int hour, int minute, int second) {
    return QDateTime(QDate(2026, 12, 5), QTime(hour, minute, second));
}

// The wait lets key events that QTest sends to the focus widget land in this window.
void activate(QWidget* window) {
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

// The named control that holds the focus (the calendar's day table counts
// as the calendar).
QString focusName() {
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
        const QString name = w->objectName();
        if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_")))
            return name;
    }
    return {};
}

// Each record's note is keyed by the characters from index 14 on, the id after the date and time.
MainWindow& startWithTasks(ProgramFixture& f, const QStringList& records) {
    f.storeDataFolder();
    f.writeTaskFile(records);
    for (const QString& r : records)
        f.writeNote(r.mid(14), QStringLiteral("not ") + r.mid(14));
    return f.start();
}

// This is the confirmation the main window asks before adding a task. Tests answer it with Ok to
// let the save go through.
Prompt confirmSave() {
    return question(QStringLiteral("Emin misiniz ?"), QStringLiteral("Görevlere Ekle"),
                    PromptButtons::OkCancel, PromptIcon::Information, std::nullopt);
}

} // namespace

void tst_Keyboard::cleanup() {
    closeReminderWindows();
}

// Ctrl does not change where Tab goes. Forward reaches goster1 and backward reaches Command2,
// which are the neighbours of Rich1 in the main window's tab order.
void tst_Keyboard::tabLeavesTheNoteBox_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("goesTo");
    QTest::newRow("Tab") << int(Qt::Key_Tab) << int(Qt::NoModifier) << "goster1";
    QTest::newRow("Ctrl+Tab") << int(Qt::Key_Tab) << int(Qt::ControlModifier) << "goster1";
    QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << "Command2";
    QTest::newRow("Ctrl+Shift+Tab")
        << int(Qt::Key_Backtab) << int(Qt::ControlModifier | Qt::ShiftModifier) << "Command2";
}

void tst_Keyboard::tabLeavesTheNoteBox() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, goesTo);
    ProgramFixture f(at(14, 4, 55));
    MainWindow& w = f.start();
    activate(&w);
    auto* note = child<NoteBox>(w, "Rich1");
    note->setFocus();
    // Two characters are typed first, so the later checks can prove that Tab inserted nothing.
    QTest::keyClicks(note, QStringLiteral("ab"));
    // Fifteen rounds, each starting again from the note box, show that the result does not drift
    // after repeated presses.
    for (int i = 0; i < 15; ++i) {
        note->setFocus();
        QTest::keyClick(note, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(focusName(), goesTo);
    }
    QCOMPARE(note->noteText(), QStringLiteral("ab"));
    // Label4 counts the note's characters. A count of 2 means no tab character slipped in.
    QCOMPARE(child<QLabel>(w, "Label4")->text(), QStringLiteral("2 karakter "));
    VERIFY_PROMPTS(f.prompter);
}

// Each order lists the controls Tab visits and ends with its first one, so the walk wraps around.
// The edit form adds cmbtekrar after the minute box, and the rescheduling form has no such box.
void tst_Keyboard::tabOrders_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("main window") << "formana"
                                 << QStringList{"Rich1",     "goster1", "Combo1",   "Combo2",
                                                "cmbtekrar", "kaydet1", "Command1", "List1",
                                                "sil1",      "Label5",  "Command2", "Rich1"};
    QTest::newRow("settings layout")
        << "ayarla" << QStringList{"Check1",   "Text1",    "Check2", "Command3",
                                   "veriyolu", "Command4", "Label5", "Check1"};
    QTest::newRow("reminder") << "notformu"
                              << QStringList{"Command1", "Text1", "Command2", "Command1"};
    QTest::newRow("rescheduling") << "Form2"
                                  << QStringList{"goster1",     "Combo1",   "Combo2",   "Rich2",
                                                 "ertele5",     "ertele10", "ertele30", "ertele60",
                                                 "erteleyarin", "Command1", "goster1"};
    QTest::newRow("edit form") << "Görevi düzenle"
                               << QStringList{"goster1",  "Combo1",      "Combo2",   "cmbtekrar",
                                              "Rich2",    "ertele5",     "ertele10", "ertele30",
                                              "ertele60", "erteleyarin", "Command1", "goster1"};
}

void tst_Keyboard::tabOrders() {
    QFETCH(QString, window);
    QFETCH(QStringList, order);
    // Only the settings row starts the fixture with "ayarla", which brings up that layout of the
    // main window.
    ProgramFixture f(at(14, 4, 55), window == "ayarla" ? QStringLiteral("ayarla") : QString());
    MainWindow& w = startWithTasks(f, {"05.12.20261405815", "05.12.20261405816"});
    QWidget* shown = &w;
    // Two tasks are due at 14:05, and two checks past it bring up their reminders. For Form2 the
    // first reminder is handed over and its reschedule window is walked instead.
    if (window == "notformu" || window == "Form2") {
        f.clock.set(at(14, 5, 5));
        w.reminderClock().checkDueTasks();
        f.clock.set(at(14, 5, 20));
        w.reminderClock().checkDueTasks();
        shown = openReminders().value(0);
        QVERIFY(shown);
        if (window == "Form2") {
            openReminders().value(0)->handOverForRescheduling();
            shown = openRescheduleWindows().value(0);
            QVERIFY(shown);
        }
    } else if (window == "Görevi düzenle") {
        w.selectTask(0);
        w.pendingTasks().editSelectedTask();
        shown = openRescheduleWindows().value(0);
        QVERIFY(shown);
    }
    activate(shown);
    child<QWidget>(shown, qPrintable(order.first()))->setFocus();
    QStringList visited{focusName()};
    for (int i = 1; i < order.size(); ++i) {
        // Each Tab goes to whichever widget has the focus now, just as a real key press would.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << focusName();
    }
    QCOMPARE(visited, order);
    // Shift+Tab walks the same way back.
    QStringList back{focusName()};
    for (int i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        // Prepending while walking backwards rebuilds the list in forward order. It equals order
        // only if Shift+Tab retraces every step.
        back.prepend(focusName());
    }
    QCOMPARE(back, order);
    VERIFY_PROMPTS(f.prompter);
}

void tst_Keyboard::enterPressesTheNoticeButton() {
    ProgramFixture f(at(14, 4, 55));
    // The one record lies on the day before, which opens the startup notice.
    MainWindow& w = startWithTasks(f, {"04.12.20261405815"});
    ReminderWindow* notice = w.startupNotice();
    QVERIFY(notice);
    activate(notice);
    // The notice opens with its Command1 button focused, so Enter alone dismisses it.
    QCOMPARE(focusName(), QStringLiteral("Command1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(!notice || !notice->isVisible());
    VERIFY_PROMPTS(f.prompter);
}

void tst_Keyboard::enterSavesOutsideTheNoteBoxOnly() {
    ProgramFixture f(at(14, 4, 55));
    MainWindow& w = startWithTasks(f, {});
    activate(&w);
    auto* note = child<NoteBox>(w, "Rich1");
    note->setFocus();
    QTest::keyClicks(note, QStringLiteral("Dis"));
    // Return inside the note box inserts a newline. It does not save, so the task count stays at
    // 0.
    QTest::keyClick(note, Qt::Key_Return);
    QTest::keyClicks(note, QStringLiteral("hekimi"));
    QCOMPARE(note->noteText(), QStringLiteral("Dis\nhekimi"));
    QCOMPARE(w.tasks().count(), 0);

    f.prompter.expect(confirmSave(), "Görevlere Ekle", PromptAnswer::Ok);
    auto* minute = child<QComboBox>(w, "Combo2");
    minute->setFocus();
    // Return outside the note box saves. After the queued confirmation is answered Ok, the task is
    // added at the clock's current time, 14:04.
    QTest::keyClick(minute, Qt::Key_Return);
    QCOMPARE(w.tasks().count(), 1);
    QCOMPARE(visibleEntries(w), QStringList{"05.12.2026 - 14:04"});
    VERIFY_PROMPTS(f.prompter);
}

void tst_Keyboard::enterInTheSettingsFrame() {
    ProgramFixture f(at(14, 4, 55), QStringLiteral("ayarla"));
    MainWindow& w = f.start();
    activate(&w);
    auto* interval = child<QLineEdit>(w, "Text1");
    interval->setFocus();
    interval->selectAll();
    QTest::keyClicks(interval, QStringLiteral("1500"));
    // Return in the loop interval box saves the settings at once. The new value is read back from
    // the settings file.
    QTest::keyClick(interval, Qt::Key_Return);
    QCOMPARE(QSettings(f.settingsFile(), QSettings::IniFormat)
                 .value(QStringLiteral("Ses Ayarı/Frekans"))
                 .toString(),
             QStringLiteral("1500"));

    // In the data folder box Enter is the data folder's own "Kaydet".
    f.prompter.expect(question(QStringLiteral("Data konumu değiştirildiğinde program yeniden "
                                              "başlatılmalıdır!\r\nEski konumdaki datalar yeni "
                                              "konuma taşınmazlar!\r\n\r\nEmin misiniz?"),
                               QStringLiteral("Data konumu değişikliği"), PromptButtons::YesNo,
                               PromptIcon::Exclamation, PromptAnswer::No),
                      "Data konumu değişikliği", PromptAnswer::No);
    f.prompter.expect(okBox(QStringLiteral("Değişiklikten vazgeçtiniz!"),
                            QStringLiteral("Data konumu değişikliği"), PromptIcon::Information),
                      "Data konumu değişikliği", PromptAnswer::Ok);
    auto* folder = child<QLineEdit>(w, "veriyolu");
    folder->setFocus();
    // Keypad Enter in the data folder box triggers that box's own Kaydet. It raises the relocation
    // question, answered No, then the notice that the change was dropped.
    QTest::keyClick(folder, Qt::Key_Enter, Qt::KeypadModifier);
    VERIFY_PROMPTS(f.prompter);
}

void tst_Keyboard::enterConfirmsTheRescheduling() {
    ProgramFixture f(at(14, 4, 55));
    MainWindow& w = startWithTasks(f, {"05.12.20261405815"});
    f.clock.set(at(14, 5, 5));
    w.reminderClock().checkDueTasks();
    openReminders().value(0)->handOverForRescheduling();
    RescheduleWindow* form = openRescheduleWindows().value(0);
    QVERIFY(form);
    activate(form);
    auto* note = child<NoteBox>(form, "Rich2");
    note->setFocus();
    // Return inside the note box of the reschedule window must leave the form open.
    QTest::keyClick(note, Qt::Key_Return);
    QVERIFY(form->isVisible());
    auto* hour = child<QComboBox>(form, "Combo1");
    hour->setFocus();
    QTest::keyClicks(hour, QStringLiteral("16"));
    // Typing 16 into the hour box and pressing Return confirms. The task keeps its minute, so it
    // moves from 14:05 to 16:05 and the form closes.
    QTest::keyClick(hour, Qt::Key_Return);
    QVERIFY(openRescheduleWindows().isEmpty());
    QCOMPARE(visibleEntries(w), QStringList{"05.12.2026 - 16:05"});
    VERIFY_PROMPTS(f.prompter);
}

void tst_Keyboard::enterOnASnoozeButton() {
    ProgramFixture f(at(14, 4, 55));
    MainWindow& w = startWithTasks(f, {"05.12.20261405815"});
    f.clock.set(at(14, 5, 5));
    w.reminderClock().checkDueTasks();
    openReminders().value(0)->handOverForRescheduling();
    RescheduleWindow* form = openRescheduleWindows().value(0);
    QVERIFY(form);
    activate(form);
    // Tab from the note reaches the first postponement; Enter presses the
    // button with the focus, not "&Değişikliği Onayla".
    auto* note = child<NoteBox>(form, "Rich2");
    note->setFocus();
    QTest::keyClick(note, Qt::Key_Tab);
    // Two Tabs from the note reach ertele10, following the rescheduling row of tabOrders: Rich2,
    // ertele5, ertele10.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(focusName(), QStringLiteral("ertele10"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(openRescheduleWindows().isEmpty());
    // The button's postponement counts from the clock's 14:05:05, so ten minutes later shows as
    // 14:15.
    QCOMPARE(visibleEntries(w), QStringList{"05.12.2026 - 14:15"});
    VERIFY_PROMPTS(f.prompter);
}

void tst_Keyboard::mainWindowKeys() {
    ProgramFixture f(at(14, 4, 55));
    MainWindow& w = startWithTasks(f, {});
    activate(&w);
    auto* note = child<NoteBox>(w, "Rich1");
    note->setFocus();
    QTest::keyClicks(note, QStringLiteral("Fatura"));
    f.prompter.expect(confirmSave(), "Görevlere Ekle", PromptAnswer::Ok);
    // A button's key presses it as a click does, a moment later.
    QTest::keyClick(note, Qt::Key_S, Qt::ControlModifier);
    // QTRY_COMPARE polls, because the shortcut's click takes effect only after events are
    // processed. The saved note is then cleared.
    QTRY_COMPARE(visibleEntries(w), QStringList{"05.12.2026 - 14:04"});
    QCOMPARE(note->noteText(), QString());

    QTest::keyClicks(note, QStringLiteral("taslak"));
    // Ctrl+N empties an unsaved draft without saving it.
    QTest::keyClick(note, Qt::Key_N, Qt::ControlModifier);
    QTRY_COMPARE(note->noteText(), QString());

    QTest::keyClicks(note, QStringLiteral("taslak"));
    // Escape, even from the hour box, hides the main window and leaves the note box empty.
    QTest::keyClick(child<QComboBox>(w, "Combo1"), Qt::Key_Escape);
    QTRY_VERIFY(!w.isVisible());
    QCOMPARE(note->noteText(), QString());
    VERIFY_PROMPTS(f.prompter);
}

void tst_Keyboard::deleteKeyOnTheList() {
    ProgramFixture f(at(14, 4, 55));
    MainWindow& w = startWithTasks(f, {"06.12.20261000816", "07.12.20261000817"});
    activate(&w);
    auto* list = child<QListView>(w, "List1");
    list->setFocus();
    // Delete in the note box deletes a character, never a task.
    auto* note = child<NoteBox>(w, "Rich1");
    note->setFocus();
    // This Delete lands in the note box while the list has lost the focus, so no deletion prompt
    // may come up.
    QTest::keyClick(note, Qt::Key_Delete);
    list->setFocus();
    // The list's first entry is current once it has the focus; Down selects
    // the second.
    QTest::keyClick(list, Qt::Key_Down);
    // Position 1 is the second entry, the later task.
    QCOMPARE(w.selectedTaskPosition(), 1);
    f.prompter.expect(question(QStringLiteral("07.12.2026 - 10:00 silinecek eminmisiniz?"),
                               QStringLiteral("Görev Sil"), PromptButtons::YesNo,
                               PromptIcon::Information, PromptAnswer::No),
                      "Görev Sil", PromptAnswer::Yes);
    // The confirmation names the selected task, and answering Yes removes it. Only the first entry
    // is left.
    QTest::keyClick(list, Qt::Key_Delete);
    QCOMPARE(visibleEntries(w), QStringList{"06.12.2026 - 10:00"});
    VERIFY_PROMPTS(f.prompter);
}

void tst_Keyboard::linkOpensWithEnter() {
    ProgramFixture f(at(14, 4, 55));
    MainWindow& w = f.start();
    QList<QUrl> opened;
    // URLs are collected through the injected opener, so nothing outside the test is opened.
    w.tray().setUrlOpener([&opened](const QUrl& url) { opened << url; });
    activate(&w);
    auto* link = child<LinkLabel>(w, "Label5");
    // The link must accept Tab focus, otherwise the keyboard could not reach it at all.
    QVERIFY(link->focusPolicy() & Qt::TabFocus);
    link->setFocus();
    QTest::keyClick(link, Qt::Key_Return);
    QCOMPARE(opened.size(), 1);
    VERIFY_PROMPTS(f.prompter);
}

QTEST_MAIN(tst_Keyboard)
#include "tst_keyboard.moc"
