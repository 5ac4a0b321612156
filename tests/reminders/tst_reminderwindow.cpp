// The reminder window in reminder mode: "&Sil", "&Değiştir/Ertele" and the
// refused close box, on windows raised by the reminder clock.
#include "core/store/taskrecord.h"
#include "findchild.h"
#include "fixture.h"
#include "reminderhelpers.h"
#include "ui/common/notebox.h"
#include "ui/reminders/reminderclock.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// Each slot builds its own ProgramFixture with the clock at 14:04:55, so a task due at 14:05 is
// not yet due at start and only a later tick raises it.
class tst_ReminderWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Closes every reminder window a slot left open, so the next slot's openReminders() sees only
    // the windows it raised itself.
    void cleanup();
    void layoutAndTabOrder();
    void closeBoxLeavesItOpen();
    void silDeletesTheNote_data();
    void silDeletesTheNote();
    void silWithNoteAlreadyGoneClosesAsUsual();
    void silDeletesFromTheFolderInUse();
    void degistirHandsTheTaskToARescheduleWindow_data();
    void degistirHandsTheTaskToARescheduleWindow();
    void eachWindowActsOnItsOwnTask();
};

namespace {

// Pins every moment to 5 December 2026, so record strings such as "05.12.20261405815" (date, then
// 1405 for 14:05, then task number 815) fall due at the fixture's clock.
QDateTime at(int hour, int minute, int second) {
    return QDateTime(QDate(2026, 12, 5), QTime(hour, minute, second));
}

// Starts a program whose task file holds the given records with a note
// each, and raises every task due at 14:05 (one tick per task, as
// neighbours of one minute come up tick by tick).
MainWindow& startAndRaise(ProgramFixture& f, const QStringList& records, int ticks = 1) {
    // The data folder is stored before start because the program reads the folder in use once,
    // when it starts.
    f.storeDataFolder();
    f.writeTaskFile(records);
    for (const QString& r : records)
        f.writeNote(taskNumberOf(r), QStringLiteral("not ") + taskNumberOf(r));
    MainWindow& w = f.start();
    // Tick i sets the clock to 14:05:05 plus 15 s per tick (ticks = 2 gives 14:05:05 and
    // 14:05:20), all inside minute 14:05, and runs checkDueTasks after each setting.
    for (int i = 0; i < ticks; ++i) {
        f.clock.set(at(14, 5, 5 + 15 * i));
        w.reminderClock().checkDueTasks();
    }
    return w;
}

// The widget that Tab moves the focus to from the given one.
QWidget* nextTabStop(QWidget* from) {
    // Walks the focus chain once around, starting after `from`, and takes the first widget that
    // accepts Tab, is visible and enabled in the same window and has no focus proxy; with none
    // found it returns `from` itself.
    for (QWidget* w = from->nextInFocusChain(); w != from; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(from->window()) && w->isEnabled() &&
            !w->focusProxy())
            return w;
    return from;
}

} // namespace

void tst_ReminderWindow::cleanup() {
    closeReminderWindows();
}

void tst_ReminderWindow::layoutAndTabOrder() {
    ProgramFixture f(at(14, 4, 55));
    startAndRaise(f, {"05.12.20261405815"});
    ReminderWindow* r = openReminders().value(0);
    QVERIFY(r);
    // Laid out from the desktop's font: as large as its contents need, the
    // note box wide enough for a line of a note.
    QCOMPARE(r->size(), r->sizeHint());
    auto* note = child<NoteBox>(r, "Text1");
    // The note box must fit at least 46 average-width characters of its own font.
    QVERIFY(note->width() >= note->fontMetrics().averageCharWidth() * 46);
    QVERIFY(r->rect().contains(child<QPushButton>(r, "Command2")->geometry()));
    // Label1 holds the raised record string (other tests read it back from there), but it stays
    // hidden in this window.
    QVERIFY(child<QLabel>(r, "Label1")->isHidden());
    // The two checks together require the Tab order Command1 → Text1 → Command2.
    QCOMPARE(nextTabStop(child<QPushButton>(r, "Command1")), child<NoteBox>(r, "Text1"));
    QCOMPARE(nextTabStop(child<NoteBox>(r, "Text1")), child<QPushButton>(r, "Command2"));
    // The note box's style sheet must mention white.
    QVERIFY(child<NoteBox>(r, "Text1")->styleSheet().contains("white"));
    QCOMPARE(child<QPushButton>(r, "Command2")->text(), QStringLiteral("&Değiştir/Ertele"));
    // Fails if any prompt came up that the test did not expect.
    VERIFY_PROMPTS(f.prompter);
}

void tst_ReminderWindow::closeBoxLeavesItOpen() {
    ProgramFixture f(at(14, 4, 55));
    startAndRaise(f, {"05.12.20261405815"});
    ReminderWindow* r = openReminders().value(0);
    QVERIFY(r);
    // close() returns false when the close event is refused: the window stays visible and task
    // 815's note file stays on disk.
    QVERIFY(!r->close());
    QVERIFY(r->isVisible());
    QVERIFY(QFile::exists(f.dataFolder() + "815"));
    VERIFY_PROMPTS(f.prompter);
}

void tst_ReminderWindow::silDeletesTheNote_data() {
    QTest::addColumn<QStringList>("records");
    QTest::addColumn<QString>("count");
    // Three tasks but only 815 is due at 14:05, so after Sil the count shows the two that are
    // left; with 815 alone it shows 0.
    QTest::newRow("tasks left") << QStringList{"05.12.20261405815", "06.12.20261000816",
                                               "07.12.20261000817"}
                                << "2 Görev bekliyor";
    QTest::newRow("no task left") << QStringList{"05.12.20261405815"} << "0 Görev bekliyor";
}

void tst_ReminderWindow::silDeletesTheNote() {
    QFETCH(QStringList, records);
    QFETCH(QString, count);

    ProgramFixture f(at(14, 4, 55));
    MainWindow& w = startAndRaise(f, records);
    ReminderWindow* r = openReminders().value(0);
    QVERIFY(r);
    // Before Sil, the main window's Rich1 shows the raised task's note.
    QCOMPARE(child<NoteBox>(w, "Rich1")->toPlainText(), QStringLiteral("not 815"));
    // The raised record has already left the task file, so this snapshot holds only the other
    // tasks' lines; Sil must not change them.
    const QStringList fileBefore = f.taskFileLines();

    QTest::mouseClick(child<QPushButton>(r, "Command1"), Qt::LeftButton);
    QVERIFY(!r->isVisible());
    QVERIFY(openReminders().isEmpty());
    // Only the raised task's note is deleted; the notes of records.mid(1), the tasks not raised,
    // must remain.
    QVERIFY(!QFile::exists(f.dataFolder() + "815"));
    for (const QString& other : records.mid(1))
        QVERIFY(QFile::exists(f.dataFolder() + taskNumberOf(other)));
    QCOMPARE(child<NoteBox>(w, "Rich1")->toPlainText(), QString());
    QCOMPARE(child<QLabel>(w, "Label7")->text(), count);
    QCOMPARE(f.taskFileLines(), fileBefore);
    VERIFY_PROMPTS(f.prompter);
}

void tst_ReminderWindow::silWithNoteAlreadyGoneClosesAsUsual() {
    ProgramFixture f(at(14, 4, 55));
    MainWindow& w = startAndRaise(f, {"05.12.20261405815", "06.12.20261000816"});
    ReminderWindow* r = openReminders().value(0);
    QVERIFY(r);
    // The note is deleted behind the window's back; Sil must still close it without any prompt and
    // leave 816's note alone.
    QVERIFY(QFile::remove(f.dataFolder() + "815"));
    child<QPushButton>(r, "Command1")->click();
    QVERIFY(!r->isVisible());
    QCOMPARE(child<QLabel>(w, "Label7")->text(), QStringLiteral("1 Görev bekliyor"));
    QVERIFY(QFile::exists(f.dataFolder() + "816"));
    VERIFY_PROMPTS(f.prompter);
}

void tst_ReminderWindow::silDeletesFromTheFolderInUse() {
    // A folder typed into the box and not saved changes nothing: the folder
    // in use is the stored one, read at the start.
    ProgramFixture f(at(14, 4, 55));
    // Files are set up by hand here, so a second folder can be created before any tick happens.
    f.storeDataFolder();
    f.writeTaskFile({"05.12.20261405815"});
    f.writeNote("815", "asıl");
    MainWindow& w = f.start();
    const QString other = f.root() + "/other/";
    QVERIFY(QDir().mkpath(other));
    QFile copy(other + "815");
    QVERIFY(copy.open(QIODevice::WriteOnly));
    copy.close();
    // A second folder holding its own file 815 is typed into the "veriyolu" box but never saved.
    child<QLineEdit>(w, "veriyolu")->setText(other);
    f.clock.set(at(14, 5, 5));
    w.reminderClock().checkDueTasks();
    ReminderWindow* r = openReminders().value(0);
    QVERIFY(r);
    child<QPushButton>(r, "Command1")->click();
    // Sil deletes 815 only in the stored folder; the copy in the typed folder survives, and the
    // store still reports the stored folder.
    QVERIFY(QFile::exists(other + "815"));
    QVERIFY(!QFile::exists(f.dataFolder() + "815"));
    QCOMPARE(w.store().folder(), f.dataFolder());
    VERIFY_PROMPTS(f.prompter);
}

void tst_ReminderWindow::degistirHandsTheTaskToARescheduleWindow_data() {
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("number");
    // The task number is whatever follows the date and the four time digits: "05.12.2026" + "1405"
    // + "12345678" gives 12345678, and a single trailing digit gives "7".
    QTest::newRow("eight digits") << "05.12.2026140512345678"
                                  << "12345678";
    QTest::newRow("one digit") << "05.12.202614057"
                               << "7";
}

void tst_ReminderWindow::degistirHandsTheTaskToARescheduleWindow() {
    QFETCH(QString, record);
    QFETCH(QString, number);

    ProgramFixture f(at(14, 4, 55));
    MainWindow& w = startAndRaise(f, {record, "06.12.20261000816"});
    ReminderWindow* r = openReminders().value(0);
    QVERIFY(r);
    // The note as the user left it in the window.
    child<NoteBox>(r, "Text1")->setNoteText(QStringLiteral("düzeltilmiş not"));
    // The main window is shown so the test can check below that Command2 hides it.
    w.show();

    QTest::mouseClick(child<QPushButton>(r, "Command2"), Qt::LeftButton);
    QVERIFY(!r->isVisible());
    const QList<RescheduleWindow*> forms = openRescheduleWindows();
    QCOMPARE(forms.size(), 1);
    RescheduleWindow* form = forms.first();
    // Label2 takes the number, Label3 the record's date, and Label4 its time written as HH:mm.
    QCOMPARE(child<QLabel>(form, "Label2")->text(), number);
    QCOMPARE(child<QLabel>(form, "Label3")->text(), QStringLiteral("05.12.2026"));
    QCOMPARE(child<QLabel>(form, "Label4")->text(), QStringLiteral("14:05"));
    QCOMPARE(child<NoteBox>(form, "Rich2")->toPlainText(), QStringLiteral("düzeltilmiş not"));
    QVERIFY(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(form->testAttribute(Qt::WA_ShowWithoutActivating));
    QVERIFY(!w.isVisible());
    // Only 816 is counted: a task waiting in a reschedule window is not counted as waiting.
    QCOMPARE(child<QLabel>(w, "Label7")->text(), QStringLiteral("1 Görev bekliyor"));
    // Neither file is touched until the change is confirmed.
    QVERIFY(QFile::exists(f.dataFolder() + number));
    QCOMPARE(f.taskFileLines(), QStringList{"06.12.20261000816"});
    VERIFY_PROMPTS(f.prompter);
}

void tst_ReminderWindow::eachWindowActsOnItsOwnTask() {
    ProgramFixture f(at(14, 4, 55));
    // Three tasks share minute 14:05; two ticks inside that minute raise all three.
    MainWindow& w =
        startAndRaise(f, {"05.12.20261405101", "05.12.20261405102", "05.12.20261405103"}, 2);
    const QList<ReminderWindow*> reminders = openReminders();
    QCOMPARE(reminders.size(), 3);
    // Sil in the middle window deletes only its own note, 102.
    child<QPushButton>(reminders[1], "Command1")->click();
    QVERIFY(!QFile::exists(f.dataFolder() + "102"));
    QVERIFY(QFile::exists(f.dataFolder() + "101"));
    QVERIFY(QFile::exists(f.dataFolder() + "103"));
    // The two remaining windows stay open, in their earlier order.
    QCOMPARE(openReminders(), (QList<ReminderWindow*>{reminders[0], reminders[2]}));
    // The windows are handed over in reverse order. The reschedule windows' order is not relied
    // on, so their numbers are sorted before the comparison.
    child<QPushButton>(reminders[2], "Command2")->click();
    child<QPushButton>(reminders[0], "Command2")->click();
    const QList<RescheduleWindow*> forms = openRescheduleWindows();
    QCOMPARE(forms.size(), 2);
    QStringList numbers{child<QLabel>(forms[0], "Label2")->text(),
                        child<QLabel>(forms[1], "Label2")->text()};
    numbers.sort();
    QCOMPARE(numbers, QStringList({"101", "103"}));
    // Two tasks wait in reschedule windows and one is deleted, so none is counted as waiting.
    QCOMPARE(child<QLabel>(w, "Label7")->text(), QStringLiteral("0 Görev bekliyor"));
    VERIFY_PROMPTS(f.prompter);
}

QTEST_MAIN(tst_ReminderWindow)
#include "tst_reminderwindow.moc"
