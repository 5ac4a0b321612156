// The rescheduling window's one-click postponements and the edit form of a
// pending task: driven through the windows' own buttons and the list, with a
// set clock and scripted message boxes.
#include "../reminders/reminderhelpers.h"
#include "core/store/codepage.h"
#include "core/store/taskrecord.h"
#include "findchild.h"
#include "fixture.h"
#include "ui/common/notebox.h"
#include "ui/mainwindow/pendingtaskspanel.h"
#include "ui/mainwindow/traypresence.h"
#include "ui/reminders/reminderclock.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTest>

class tst_SnoozeEdit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void snoozeRowAboveTheConfirmation();
    void snoozeCountsFromTheCurrentMinute_data();
    void snoozeCountsFromTheCurrentMinute();
    void snoozedReminderComesBack();
    void editFormShowsTheTask();
    void edit_data();
    void edit();
    void editToAMomentGoneAsksFirst();
    void closingTheEditFormChangesNothing();
    void aTaskIsNeverOpenTwice();
    void taskFallingDueWhileOpen();
    void taskDeletedWhileOpen();
};

namespace {

// The question on confirming a moment already gone, as the rescheduling
// window asks it.
// A program whose one task 815 falls due at `due`; raised there and handed
// to a rescheduling window.
RescheduleWindow* raiseAndHandOver(ProgramFixture& f, const QDateTime& due) {
    f.storeDataFolder();
    // A task record is the date text, the four-digit HHmm time and the task number run together. A
    // task due at 14:05 on 5 December 2026 is stored as "05.12.2026" + "1405" + "815".
    f.writeTaskFile({dateText(due.date()) + due.toString("HHmm") + "815"});
    f.writeNote("815", "ilaç al");
    MainWindow& w = f.start();
    // Five seconds past the due minute, so the next checkDueTasks finds task 815 due and raises
    // its reminder.
    f.clock.set(due.addSecs(5));
    w.reminderClock().checkDueTasks();
    // value(0) gives nullptr when no reminder opened, and the caller's QVERIFY(form) then fails.
    ReminderWindow* reminder = openReminders().value(0);
    if (!reminder)
        return nullptr;
    // Command2 on the reminder hands the task over. The first open rescheduling window is
    // returned, or nullptr if none appeared.
    child<QPushButton>(reminder, "Command2")->click();
    return openRescheduleWindows().value(0);
}

MainWindow& startWithTasks(ProgramFixture& f, const QStringList& records) {
    f.storeDataFolder();
    f.writeTaskFile(records);
    // Each task gets the note "not <number>". Later checks compare against it to tell whether a
    // note file was rewritten.
    for (const QString& r : records)
        f.writeNote(taskNumberOf(r), "not " + taskNumberOf(r));
    return f.start();
}

// A double click on the entry at the position, as the user gives it.
void doubleClickEntry(MainWindow& w, int position) {
    auto* list = child<QListView>(w, "List1");
    const QModelIndex index = list->model()->index(position, 0);
    const QPoint at = list->visualRect(index).center();
    // The single click selects the entry first. Positions follow the list's own order, earliest
    // first, so with records 301 (07.12) and 302 (06.12), position 1 is task 301 even though 301
    // comes first in the file.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

} // namespace

void tst_SnoozeEdit::cleanup() {
    // Reminder windows stay open past a test unless closed here, and later tests count them with
    // openReminders().
    closeReminderWindows();
}

void tst_SnoozeEdit::snoozeRowAboveTheConfirmation() {
    // The clock starts five seconds before the 14:05 due minute. raiseAndHandOver then moves it
    // past that minute.
    ProgramFixture f(QDateTime(QDate(2026, 12, 5), QTime(14, 4, 55)));
    RescheduleWindow* form = raiseAndHandOver(f, QDateTime(QDate(2026, 12, 5), QTime(14, 5)));
    QVERIFY(form);
    QStringList texts;
    int lastRight = -1;
    // The buttons are walked in caption order. Each must start to the right of the previous one's
    // right edge, end above Command1 and lie inside the form, so together they form a single row.
    for (const char* name : {"ertele5", "ertele10", "ertele30", "ertele60", "erteleyarin"}) {
        auto* b = child<QPushButton>(form, name);
        texts << b->text();
        // mapTo gives the button's top-left corner in form coordinates, which is what the
        // containment test against form->rect() needs.
        const QRect r(b->mapTo(form, QPoint(0, 0)), b->size());
        QVERIFY(r.left() > lastRight);
        lastRight = r.right();
        QVERIFY(r.bottom() < child<QPushButton>(form, "Command1")->geometry().top());
        QVERIFY(form->rect().contains(r));
    }
    QCOMPARE(texts, QStringList({"+5 dk", "+10 dk", "+30 dk", "+1 saat", "Yarın"}));
    // The repeat box belongs to the edit form only.
    QVERIFY(!child<QWidget>(form, "tekrar")->isVisible());
    // Label10 is shown only in the rescheduling use of the window. editFormShowsTheTask checks the
    // reverse for the edit form.
    QVERIFY(child<QLabel>(form, "Label10")->isVisible());
    VERIFY_PROMPTS(f.prompter);
}

void tst_SnoozeEdit::snoozeCountsFromTheCurrentMinute_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QDateTime>("due");
    QTest::addColumn<QDateTime>("pressed");
    QTest::addColumn<QString>("label8");
    QTest::addColumn<QString>("label9");
    const auto at = [](int d, int m, int y, int h, int min, int s = 0) {
        return QDateTime(QDate(y, m, d), QTime(h, min, s));
    };
    // Pressed some minutes after the task fell due: the new time counts from
    // the press.
    QTest::newRow("+5 dk") << "ertele5" << at(5, 12, 2026, 14, 5) << at(5, 12, 2026, 14, 7, 40)
                           << "05.12.2026"
                           << "1412";
    // 23:58:10 is cut to 23:58, and ten minutes later is 00:08 on the 6th, so both the date and
    // the time roll over.
    QTest::newRow("+10 dk across midnight")
        << "ertele10" << at(5, 12, 2026, 23, 55) << at(5, 12, 2026, 23, 58, 10) << "06.12.2026"
        << "0008";
    QTest::newRow("+30 dk across a month end")
        << "ertele30" << at(30, 11, 2026, 23, 40) << at(30, 11, 2026, 23, 45) << "01.12.2026"
        << "0015";
    // Pressed at 23:31 on 31 December; one hour on is 00:31 on 1 January, so Label8 moves into the
    // next year.
    QTest::newRow("+1 saat across the year end")
        << "ertele60" << at(31, 12, 2026, 23, 30) << at(31, 12, 2026, 23, 31) << "01.01.2027"
        << "0031";
    QTest::newRow("Yarın across the year end")
        << "erteleyarin" << at(31, 12, 2026, 10, 0) << at(31, 12, 2026, 10, 20) << "01.01.2027"
        << "1020";
    // 08:00:30 is cut to 08:00, and the next day in the leap year 2028 is 29 February.
    QTest::newRow("Yarın into 29 February")
        << "erteleyarin" << at(28, 2, 2028, 8, 0) << at(28, 2, 2028, 8, 0, 30) << "29.02.2028"
        << "0800";
}

void tst_SnoozeEdit::snoozeCountsFromTheCurrentMinute() {
    QFETCH(QString, button);
    QFETCH(QDateTime, due);
    QFETCH(QDateTime, pressed);
    QFETCH(QString, label8);
    QFETCH(QString, label9);
    // The program starts ten seconds before the due minute, so the task is still pending at start
    // and is raised only by raiseAndHandOver.
    ProgramFixture f(due.addSecs(-10));
    RescheduleWindow* form = raiseAndHandOver(f, due);
    QVERIFY(form);
    // The note typed into the window must be the one saved with the snoozed task, replacing "ilaç
    // al".
    child<NoteBox>(form, "Rich2")->setNoteText(QStringLiteral("ilaç al, tok karnına"));
    f.clock.set(pressed);
    // Once the reminder is up, the task file holds no lines. Only the snooze writes task 815 back.
    QVERIFY(f.taskFileLines().isEmpty());
    QTest::mouseClick(child<QPushButton>(form, qPrintable(button)), Qt::LeftButton);
    // The boxes show the moment confirmed, then the window is gone.
    QCOMPARE(child<QLabel>(form, "Label8")->text(), label8);
    QCOMPARE(child<QLabel>(form, "Label9")->text(), label9);
    // The hour and minute boxes must agree with Label9: "1412" splits into "14" for Combo1 and
    // "12" for Combo2.
    QCOMPARE(child<QComboBox>(form, "Combo1")->currentText(), label9.left(2));
    QCOMPARE(child<QComboBox>(form, "Combo2")->currentText(), label9.mid(2));
    QVERIFY(!form->isVisible());
    // The written line is the confirmed date text, the time and the number 815, run together like
    // the records the fixture writes.
    QCOMPARE(f.taskFileLines(), QStringList{label8 + label9 + "815"});
    // The note is compared byte for byte with what encode1254 gives, including the CRLF ending, so
    // both the Turkish letters and the line end are checked.
    QCOMPARE(f.fileBytes("815"), encode1254(u"ilaç al, tok karnına\r\n"));
    QCOMPARE(hiddenEntries(f.window()), QStringList{label8 + label9 + "815"});
    // The pending count in the main window goes back to one: the snoozed task.
    QCOMPARE(child<QLabel>(f.window(), "Label7")->text(), QStringLiteral("1 Görev bekliyor"));
    VERIFY_PROMPTS(f.prompter);
}

void tst_SnoozeEdit::snoozedReminderComesBack() {
    const QDateTime due(QDate(2026, 12, 5), QTime(14, 5));
    ProgramFixture f(due.addSecs(-10));
    RescheduleWindow* form = raiseAndHandOver(f, due);
    QVERIFY(form);
    child<QPushButton>(form, "ertele5")->click();
    MainWindow& w = f.window();
    // Not before its minute, then at it.
    f.clock.set(due.addSecs(4 * 60 + 50));
    w.reminderClock().checkDueTasks();
    QVERIFY(openReminders().isEmpty());
    // 14:10:05 is past the snoozed minute, so exactly one reminder comes back.
    f.clock.set(due.addSecs(5 * 60 + 5));
    w.reminderClock().checkDueTasks();
    const QList<ReminderWindow*> back = openReminders();
    QCOMPARE(back.size(), 1);
    // The returning reminder shows the note saved when the task was raised, and the same task
    // number.
    QCOMPARE(child<NoteBox>(back[0], "Text1")->toPlainText(), QStringLiteral("ilaç al"));
    QCOMPARE(back[0]->task().numberText, QStringLiteral("815"));
    // Raising the task again takes its line out of the task file, as on the first raise.
    QVERIFY(f.taskFileLines().isEmpty());
    VERIFY_PROMPTS(f.prompter);
}

void tst_SnoozeEdit::editFormShowsTheTask() {
    ProgramFixture f;
    MainWindow& w = startWithTasks(f, {"07.12.20260930301", "06.12.20261000302"});
    // This note is written after the program started, so the form must read it from disk when it
    // opens. Its CRLF pair shows as a bare newline in the note box.
    f.writeNote("301", "Birinci satır\r\nİkinci satır");
    w.tray().showMainWindow();
    // Position 1 is task 301, dated 07.12, which sorts after 302's 06.12.
    doubleClickEntry(w, 1);
    const QList<RescheduleWindow*> forms = openRescheduleWindows();
    QCOMPARE(forms.size(), 1);
    RescheduleWindow* form = forms[0];
    // editing() tells the edit form apart from the rescheduling use of the same window class. The
    // title, the repeat box and Label10 below all depend on it.
    QVERIFY(form->editing());
    QCOMPARE(child<QLabel>(form, "Label1")->text(), QStringLiteral("Görevi düzenle"));
    QCOMPARE(child<QLabel>(form, "Label2")->text(), QStringLiteral("301"));
    QCOMPARE(child<QLabel>(form, "Label3")->text(), QStringLiteral("07.12.2026"));
    QCOMPARE(child<QLabel>(form, "Label4")->text(), QStringLiteral("09:30"));
    QCOMPARE(child<QCalendarWidget>(form, "goster1")->selectedDate(), QDate(2026, 12, 7));
    QCOMPARE(child<QComboBox>(form, "Combo1")->currentText(), QStringLiteral("09"));
    QCOMPARE(child<QComboBox>(form, "Combo2")->currentText(), QStringLiteral("30"));
    QCOMPARE(child<QLabel>(form, "Label8")->text(), QStringLiteral("07.12.2026"));
    QCOMPARE(child<QLabel>(form, "Label9")->text(), QStringLiteral("0930"));
    QCOMPARE(child<NoteBox>(form, "Rich2")->noteText(),
             QStringLiteral("Birinci satır\nİkinci satır"));
    QCOMPARE(child<QComboBox>(form, "cmbtekrar")->currentText(), QStringLiteral("Yok"));
    // The reverse of snoozeRowAboveTheConfirmation: the repeat box is shown and Label10 is hidden.
    QVERIFY(child<QWidget>(form, "tekrar")->isVisible());
    QVERIFY(!child<QLabel>(form, "Label10")->isVisible());
    // A title bar with a close box: closing it is harmless.
    QVERIFY(!form->windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(form->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    // The main window stays where it is.
    QVERIFY(w.isVisible());
    VERIFY_PROMPTS(f.prompter);
}

void tst_SnoozeEdit::edit_data() {
    QTest::addColumn<int>("hour");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("note");
    QTest::addColumn<QStringList>("file");
    QTest::addColumn<QStringList>("visible");
    // Each row gives a Combo1 index (-1 leaves it alone), a date to click (invalid skips it) and a
    // note (empty keeps it), then the task file lines and list captions expected after confirming.
    QTest::newRow("no change") << -1 << QDate() << QString()
                               << QStringList{"06.12.20261000302", "07.12.20260930301"}
                               << QStringList{"06.12.2026 - 10:00", "07.12.2026 - 09:30"};
    QTest::newRow("note only") << -1 << QDate() << "yeni not"
                               << QStringList{"06.12.20261000302", "07.12.20260930301"}
                               << QStringList{"06.12.2026 - 10:00", "07.12.2026 - 09:30"};
    // Combo1's index is the hour, as "09" at index 9 shows, so index 16 turns 09:30 into 16:30 and
    // leaves the minute alone.
    QTest::newRow("later hour") << 16 << QDate() << QString()
                                << QStringList{"06.12.20261000302", "07.12.20261630301"}
                                << QStringList{"06.12.2026 - 10:00", "07.12.2026 - 16:30"};
    // The fixture clock reads 05.12.2026 14:05:20, so 09:30 that day is already past. The list
    // marks the entry with "(Geçmiş !)" and sorts it first, while the file appends it after 302.
    QTest::newRow("today at an hour gone, moves up the list")
        << -1 << QDate(2026, 12, 5)
        << "öne alındı"
        // The file keeps its other lines where they were; the edited one
        // comes last, and the list puts it in its place.
        << QStringList{"06.12.20261000302", "05.12.20260930301"}
        << QStringList{"05.12.2026 - 09:30 (Geçmiş !)", "06.12.2026 - 10:00"};
}

void tst_SnoozeEdit::edit() {
    QFETCH(int, hour);
    QFETCH(QDate, date);
    QFETCH(QString, note);
    QFETCH(QStringList, file);
    QFETCH(QStringList, visible);
    // 05.12.2026 14:05:20: 05.12.2026 09:30 lies in the past.
    ProgramFixture f;
    MainWindow& w = startWithTasks(f, {"07.12.20260930301", "06.12.20261000302"});
    // Selecting the entry and pressing Return opens the same form a double click does.
    w.selectTask(1);
    child<QListView>(w, "List1")->setFocus();
    QTest::keyClick(child<QListView>(w, "List1"), Qt::Key_Return);
    RescheduleWindow* form = openRescheduleWindows().value(0);
    QVERIFY(form);
    // -1 leaves Combo1 untouched; any other value is both the index and the hour.
    if (hour >= 0)
        child<QComboBox>(form, "Combo1")->setCurrentIndex(hour);
    if (date.isValid()) {
        // The question about a past moment is scripted only in the row that picks 5 December. The
        // other rows must finish without any prompt.
        clickDate(child<QCalendarWidget>(form, "goster1"), date);
        // Today at an hour gone: confirming asks first, as for a
        // rescheduled reminder.
        f.prompter.expect(pastMomentQuestion(dateText(date) + " ve 09:30"), "Emin misiniz?",
                          PromptAnswer::Yes);
    }
    if (!note.isEmpty())
        child<NoteBox>(form, "Rich2")->setNoteText(note);
    QTest::mouseClick(child<QPushButton>(form, "Command1"), Qt::LeftButton);
    QVERIFY(!form->isVisible());
    QCOMPARE(f.taskFileLines(), file);
    QCOMPARE(visibleEntries(w), visible);
    // Editing replaces the task instead of adding one, so the count stays at two in every row.
    QCOMPARE(w.tasks().count(), 2);
    // Without a new note, 301 keeps "not 301". Either way, the note file ends with exactly one
    // CRLF.
    QCOMPARE(f.fileBytes("301"),
             encode1254(note.isEmpty() ? QStringLiteral("not 301") : note) + "\r\n");
    QCOMPARE(f.fileBytes("302"), QByteArray("not 302\r\n"));
    // None of these edits may create zamanlar.tkr in the data folder.
    QVERIFY(!QFile::exists(f.dataFolder() + "zamanlar.tkr"));
    VERIFY_PROMPTS(f.prompter);
}

void tst_SnoozeEdit::editToAMomentGoneAsksFirst() {
    // 05.12.2026 14:05:20; the task moves to 13:30 of the same day.
    ProgramFixture f;
    MainWindow& w = startWithTasks(f, {"07.12.20260930301"});
    w.selectTask(0);
    w.pendingTasks().editSelectedTask();
    RescheduleWindow* form = openRescheduleWindows().value(0);
    QVERIFY(form);
    clickDate(child<QCalendarWidget>(form, "goster1"), QDate(2026, 12, 5));
    // Index 13 is hour 13, so with the minute left at 30 the moment is 13:30 on the 5th, earlier
    // than the clock's 14:05:20.
    child<QComboBox>(form, "Combo1")->setCurrentIndex(13);
    child<NoteBox>(form, "Rich2")->setNoteText(QStringLiteral("geç kaldı"));
    f.prompter.expect(pastMomentQuestion("05.12.2026 ve 13:30"), "Emin misiniz?", PromptAnswer::No);
    // Answering No makes confirmChange return false. The form stays open and neither the task file
    // nor the note changes.
    QVERIFY(!form->confirmChange());
    VERIFY_PROMPTS(f.prompter);
    // Nothing written; the form waits for another moment.
    QVERIFY(form->isVisible());
    QCOMPARE(f.taskFileLines(), QStringList{"07.12.20260930301"});
    QCOMPARE(f.fileBytes("301"), QByteArray("not 301\r\n"));
}

void tst_SnoozeEdit::closingTheEditFormChangesNothing() {
    ProgramFixture f;
    MainWindow& w = startWithTasks(f, {"07.12.20260930301"});
    w.tray().showMainWindow();
    doubleClickEntry(w, 0);
    RescheduleWindow* form = openRescheduleWindows().value(0);
    QVERIFY(form);
    child<QComboBox>(form, "Combo1")->setCurrentIndex(18);
    child<NoteBox>(form, "Rich2")->setNoteText(QStringLiteral("vazgeçildi"));
    // Escape closes the form the way the close box does, dropping the changed hour and note.
    QTest::keyClick(form, Qt::Key_Escape);
    QVERIFY(openRescheduleWindows().isEmpty());
    QCOMPARE(f.taskFileLines(), QStringList{"07.12.20260930301"});
    QCOMPARE(f.fileBytes("301"), QByteArray("not 301\r\n"));
    QCOMPARE(w.tasks().count(), 1);
    VERIFY_PROMPTS(f.prompter);
}

void tst_SnoozeEdit::aTaskIsNeverOpenTwice() {
    ProgramFixture f;
    MainWindow& w = startWithTasks(f, {"07.12.20260930301", "06.12.20261000302"});
    w.tray().showMainWindow();
    doubleClickEntry(w, 1);
    // Two double clicks and an Enter on task 301 still leave one form, and editWindowOf("301")
    // returns that same window.
    doubleClickEntry(w, 1);
    w.selectTask(1);
    QTest::keyClick(child<QListView>(w, "List1"), Qt::Key_Enter);
    QCOMPARE(openRescheduleWindows().size(), 1);
    QCOMPARE(w.reminderClock().editWindowOf("301"), openRescheduleWindows().value(0));
    // Another task has a form of its own.
    doubleClickEntry(w, 0);
    QCOMPARE(openRescheduleWindows().size(), 2);
    // Once closed, the task opens again.
    w.reminderClock().editWindowOf("301")->close();
    // close() only queues the window's deletion. Sending the posted DeferredDelete events runs it,
    // so reopening 301 brings the count back to two instead of reusing the old form.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    doubleClickEntry(w, 1);
    QCOMPARE(openRescheduleWindows().size(), 2);
    VERIFY_PROMPTS(f.prompter);
}

void tst_SnoozeEdit::taskFallingDueWhileOpen() {
    ProgramFixture f(QDateTime(QDate(2026, 12, 5), QTime(14, 5, 20)));
    // Task 301 falls due at 14:06, forty seconds after the 14:05:20 start, while its form is open.
    MainWindow& w = startWithTasks(f, {"05.12.20261406301", "06.12.20261000302"});
    w.selectTask(0);
    w.pendingTasks().editSelectedTask();
    RescheduleWindow* form = openRescheduleWindows().value(0);
    QVERIFY(form);
    child<NoteBox>(form, "Rich2")->setNoteText(QStringLiteral("yarım kalan düzenleme"));
    // Index 20 (hour 20) and the new note are unsaved changes that must be thrown away when the
    // task falls due.
    child<QComboBox>(form, "Combo1")->setCurrentIndex(20);

    // The information box is scripted before the clock passes 14:06, because checkDueTasks shows
    // it while raising the reminder.
    f.prompter.expect(okBox("Düzenlediğiniz görevin zamanı geldi ve hatırlatması açıldı. "
                            "Düzenleme kaydedilmeden kapatılıyor.",
                            QStringLiteral("Görevi düzenle"), PromptIcon::Information),
                      "Görevi düzenle", PromptAnswer::Ok);
    f.clock.set(QDateTime(QDate(2026, 12, 5), QTime(14, 6, 5)));
    w.reminderClock().checkDueTasks();
    VERIFY_PROMPTS(f.prompter);
    // The reminder came up as usual with the note on disk; the form wrote
    // nothing and is gone.
    const QList<ReminderWindow*> reminders = openReminders();
    QCOMPARE(reminders.size(), 1);
    // The reminder shows the note from disk, not the unsaved text typed into the form.
    QCOMPARE(child<NoteBox>(reminders[0], "Text1")->toPlainText(), QStringLiteral("not 301"));
    QVERIFY(!form->isVisible());
    QVERIFY(openRescheduleWindows().isEmpty());
    // Only 302 is left in the file. 301's line went out when it was raised, and the discarded form
    // did not write it back.
    QCOMPARE(f.taskFileLines(), QStringList{"06.12.20261000302"});
    QCOMPARE(f.fileBytes("301"), QByteArray("not 301\r\n"));
}

void tst_SnoozeEdit::taskDeletedWhileOpen() {
    ProgramFixture f;
    MainWindow& w = startWithTasks(f, {"07.12.20260930301"});
    w.selectTask(0);
    w.pendingTasks().editSelectedTask();
    RescheduleWindow* form = openRescheduleWindows().value(0);
    QVERIFY(form);
    f.prompter.expect(question("07.12.2026 - 09:30 silinecek eminmisiniz?", "Görev Sil",
                               PromptButtons::YesNo, PromptIcon::Information, PromptAnswer::No),
                      "Görev Sil", PromptAnswer::Yes);
    // The task is deleted through sil1 in the main window while its edit form is still open, and
    // the deletion question is answered Yes.
    w.selectTask(0);
    child<QPushButton>(w, "sil1")->click();
    f.prompter.expect(okBox("Bu görev artık bekleyen görevler arasında değil. Değişiklik "
                            "kaydedilmedi.",
                            QStringLiteral("Görevi düzenle"), PromptIcon::Exclamation),
                      "Görevi düzenle", PromptAnswer::Ok);
    // Confirming afterwards shows the exclamation box and returns false. Nothing is written back,
    // and the note file 301 stays deleted.
    QVERIFY(!form->confirmChange());
    VERIFY_PROMPTS(f.prompter);
    QVERIFY(!form->isVisible());
    QVERIFY(f.taskFileLines().isEmpty());
    QVERIFY(!QFile::exists(f.dataFolder() + "301"));
}

QTEST_MAIN(tst_SnoozeEdit)
#include "tst_snoozeedit.moc"
