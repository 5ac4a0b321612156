// The rescheduling window "Görev değişikliği", opened from a raised
// reminder: its load, the hour, minute and date picks, and the confirmation
// with its effects on the files and the lists, including failed writes.
#include "core/store/codepage.h"
#include "core/store/taskrecord.h"
#include "findchild.h"
#include "fixture.h"
#include "reminderhelpers.h"
#include "ui/common/notebox.h"
#include "ui/reminders/reminderclock.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

// Registers PromptAnswer as a metatype, so it can be a QTest data column and be read back with
// QFETCH.
Q_DECLARE_METATYPE(PromptAnswer)

class tst_Rescheduling : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void unchangedNoteKeepsItsBytes_data();
    void unchangedNoteKeepsItsBytes();
    void noBreakSpaceIsSavedAsShown();
    void windowAndTexts();
    void loadPicksNow_data();
    void loadPicksNow();
    void pastDateQuestion_data();
    void pastDateQuestion();
    void hourPickTakesTheCalendarDate();
    void todayWithAnHourGoneAsksNothing();
    void confirmPutsTaskBackUnderItsNumber();
    void confirmUntouchedKeepsTheMinute();
    void twoWindowsEachConfirmTheirTask();
    void unwritableNoteKeepsWindowOpen();
    void unwritableTaskFileKeepsWindowOpen();
};

namespace {

// Same fixed day as the records, 5 December 2026.
QDateTime at(int hour, int minute, int second) {
    return QDateTime(QDate(2026, 12, 5), QTime(hour, minute, second));
}

// Starts a program with the given tasks and their notes, raises every task
// due now and hands each raised task over to a rescheduling window.
QList<RescheduleWindow*> startAndReschedule(ProgramFixture& f, const QStringList& records,
                                            int ticks = 1) {
    f.storeDataFolder();
    f.writeTaskFile(records);
    for (const QString& r : records)
        f.writeNote(taskNumberOf(r), QStringLiteral("not ") + taskNumberOf(r));
    // The due moment is 10 s after the fixture's clock, e.g. 14:04:55 gives 14:05:05. It is taken
    // before start, and later ticks add 15 s each.
    const QDateTime due = f.clock.now().addSecs(10);
    MainWindow& w = f.start();
    for (int i = 0; i < ticks; ++i) {
        f.clock.set(due.addSecs(15 * i));
        w.reminderClock().checkDueTasks();
    }
    // Presses Command2 on every raised reminder, so each raised task gets its own reschedule
    // window before the list is returned.
    for (ReminderWindow* r : openReminders())
        child<QPushButton>(r, "Command2")->click();
    return openRescheduleWindows();
}

// Builds the expected critical message: `what` names the item that could not be written, and
// `codeAndDescription` is e.g. "76 - Yol bulunamadı". The lines are joined with \r\n.
QString errorMessage(const QString& what, const QString& codeAndDescription) {
    return QStringLiteral("Değişiklik kaydedilemedi: ") + what +
           QStringLiteral(" yazılamadı!\r\nHata no : ") + codeAndDescription +
           QStringLiteral("\r\nGörev bu pencerede bekliyor. Veri kaynağını kontrol edip "
                          "değişikliği yeniden onaylayabilirsiniz.");
}

} // namespace

void tst_Rescheduling::cleanup() {
    closeReminderWindows();
}

void tst_Rescheduling::windowAndTexts() {
    ProgramFixture f(at(14, 4, 55));
    const QList<RescheduleWindow*> forms = startAndReschedule(f, {"05.12.20261405815"});
    QCOMPARE(forms.size(), 1);
    RescheduleWindow* form = forms.first();
    QCOMPARE(form->windowTitle(), QStringLiteral("Görev değişikliği"));
    QVERIFY(form->windowFlags().testFlag(Qt::FramelessWindowHint));
    // Laid out from the desktop's font: as large as its contents need.
    QCOMPARE(form->size(), form->sizeHint());
    // Every visible direct child must lie inside the window's rectangle; the object name in the
    // failure message tells which one does not.
    for (QWidget* control : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        QVERIFY2(control->isHidden() || form->rect().contains(control->geometry()),
                 qPrintable(control->objectName()));
    // The window is centred on the available area of its own screen.
    QCOMPARE(form->geometry().center(), form->screen()->availableGeometry().center());
    QCOMPARE(child<QLabel>(form, "Label1")->text(),
             QStringLiteral("Silmek istemediğiniz görev için değişiklik yapabilirsiniz!"));
    QCOMPARE(child<QLabel>(form, "Label5")->text(), QStringLiteral("Görev no"));
    QCOMPARE(child<QLabel>(form, "Label6")->text(), QStringLiteral("Tarihi"));
    QCOMPARE(child<QLabel>(form, "Label7")->text(), QStringLiteral("Saati"));
    QCOMPARE(child<QGroupBox>(form, "Frame1")->title(), QStringLiteral(" Zamanlama Değişikliği "));
    QCOMPARE(child<QPushButton>(form, "Command1")->text(), QStringLiteral("&Değişikliği Onayla"));
    QCOMPARE(child<QLabel>(form, "Label10")->text(),
             QStringLiteral("Not : Tamamlanmayan işlem silinecektir."));
    QCOMPARE(child<QComboBox>(form, "Combo1")->toolTip(),
             QStringLiteral(" Yeni saati seçebilirsiniz. "));
    QCOMPARE(child<NoteBox>(form, "Rich2")->toolTip(),
             QStringLiteral(" Velmorılmış olan notunuz değiştirebilirsiniz. "));
    // Combo1 lists the 24 hours and Combo2 the 60 minutes, each as two digits, so index n shows n,
    // e.g. index 7 shows "07".
    QCOMPARE(child<QComboBox>(form, "Combo1")->count(), 24);
    QCOMPARE(child<QComboBox>(form, "Combo2")->count(), 60);
    QCOMPARE(child<QComboBox>(form, "Combo1")->itemText(0), QStringLiteral("00"));
    QCOMPARE(child<QComboBox>(form, "Combo1")->itemText(23), QStringLiteral("23"));
    QCOMPARE(child<QComboBox>(form, "Combo2")->itemText(7), QStringLiteral("07"));
    QCOMPARE(child<QComboBox>(form, "Combo2")->itemText(59), QStringLiteral("59"));
    VERIFY_PROMPTS(f.prompter);
}

void tst_Rescheduling::loadPicksNow_data() {
    QTest::addColumn<QTime>("opened");
    QTest::addColumn<QString>("hour");
    QTest::addColumn<QString>("minute");
    // The rows cover midnight and 23:59. The clock is at :30 seconds, so the task due at that
    // minute is raised within it.
    QTest::newRow("09:05") << QTime(9, 5, 30) << "09"
                           << "05";
    QTest::newRow("00:00") << QTime(0, 0, 30) << "00"
                           << "00";
    QTest::newRow("23:59") << QTime(23, 59, 30) << "23"
                           << "59";
}

void tst_Rescheduling::loadPicksNow() {
    QFETCH(QTime, opened);
    QFETCH(QString, hour);
    QFETCH(QString, minute);

    const QDateTime now(QDate(2026, 12, 5), opened);
    // Starting 10 s early makes startAndReschedule's due moment equal `now`, and the record is
    // built for that same hour and minute.
    ProgramFixture f(now.addSecs(-10));
    const QString record = "05.12.2026" + hour + minute + "815";
    const QList<RescheduleWindow*> forms = startAndReschedule(f, {record});
    QCOMPARE(forms.size(), 1);
    RescheduleWindow* form = forms.first();
    // The hour and minute picks start at the current time, Label8 holds the date as dd.MM.yyyy,
    // and Label9 holds the time as HHmm with no separator, e.g. "0905".
    QCOMPARE(child<QComboBox>(form, "Combo1")->currentText(), hour);
    QCOMPARE(child<QComboBox>(form, "Combo2")->currentText(), minute);
    QCOMPARE(child<QCalendarWidget>(form, "goster1")->selectedDate(), QDate(2026, 12, 5));
    QCOMPARE(child<QLabel>(form, "Label8")->text(), QStringLiteral("05.12.2026"));
    QCOMPARE(child<QLabel>(form, "Label9")->text(), hour + minute);
    QCOMPARE(child<QLabel>(form, "Label4")->text(), hour + ":" + minute);
    VERIFY_PROMPTS(f.prompter);
}

void tst_Rescheduling::pastDateQuestion_data() {
    QTest::addColumn<PromptAnswer>("answer");
    QTest::addColumn<QDate>("calendarAfter");
    QTest::addColumn<QString>("label8After");
    // Answering "No" puts the calendar back to today (5 December) while Label8 keeps the earlier
    // pick, 06.12.2026. Answering "Yes" moves both to 30.11.2026.
    QTest::newRow("No") << PromptAnswer::No << QDate(2026, 12, 5) << "06.12.2026";
    QTest::newRow("Yes") << PromptAnswer::Yes << QDate(2026, 11, 30) << "30.11.2026";
}

void tst_Rescheduling::pastDateQuestion() {
    QFETCH(PromptAnswer, answer);
    QFETCH(QDate, calendarAfter);
    QFETCH(QString, label8After);

    ProgramFixture f(at(14, 4, 55));
    RescheduleWindow* form = startAndReschedule(f, {"05.12.20261405815"}).value(0);
    QVERIFY(form);
    // Tomorrow first: no question.
    clickDate(child<QCalendarWidget>(form, "goster1"), QDate(2026, 12, 6));
    QCOMPARE(child<QLabel>(form, "Label8")->text(), QStringLiteral("06.12.2026"));
    VERIFY_PROMPTS(f.prompter);

    // Choosing 30 November lies before today, so the question comes up with No as its default
    // button.
    f.prompter.expect(question("Geçmişteki bir tarihi sectiniz!", "Emin misiniz?",
                               PromptButtons::YesNo, PromptIcon::Exclamation, PromptAnswer::No),
                      "Emin misiniz?", answer);
    clickDate(child<QCalendarWidget>(form, "goster1"), QDate(2026, 11, 30));
    VERIFY_PROMPTS(f.prompter);
    QCOMPARE(child<QCalendarWidget>(form, "goster1")->selectedDate(), calendarAfter);
    QCOMPARE(child<QLabel>(form, "Label8")->text(), label8After);
    // A date pick leaves the time in Label9 as it was, 1405.
    QCOMPARE(child<QLabel>(form, "Label9")->text(), QStringLiteral("1405"));

    // The confirmation takes the date from the label, not the calendar; a
    // moment already gone is questioned once more.
    if (answer == PromptAnswer::Yes)
        f.prompter.expect(question(label8After + " ve 14:05 tarihine kayıt yapıyorsunuz!\rBu "
                                                 "tarih şu anda geçmişi gösteriyor.",
                                   "Emin misiniz?", PromptButtons::YesNo, PromptIcon::Exclamation,
                                   PromptAnswer::No),
                          "Emin misiniz?", PromptAnswer::Yes);
    // For "No", 06.12.2026 14:05 is still ahead, so the confirmation asks nothing. For "Yes",
    // 30.11.2026 14:05 has passed, so the question expected above comes up first. confirmChange
    // returns true once the change is written.
    QVERIFY(form->confirmChange());
    VERIFY_PROMPTS(f.prompter);
    // The written record is Label8's date followed by 1405 and 815.
    QCOMPARE(f.taskFileLines(), QStringList{label8After + "1405815"});
}

void tst_Rescheduling::hourPickTakesTheCalendarDate() {
    ProgramFixture f(at(14, 4, 55));
    RescheduleWindow* form = startAndReschedule(f, {"05.12.20261405815"}).value(0);
    QVERIFY(form);
    // After 06.12 is picked and the past date is refused, the calendar shows 05.12 while Label8
    // still shows 06.12.
    clickDate(child<QCalendarWidget>(form, "goster1"), QDate(2026, 12, 6));
    f.prompter.expect(question("Geçmişteki bir tarihi sectiniz!", "Emin misiniz?",
                               PromptButtons::YesNo, PromptIcon::Exclamation, PromptAnswer::No),
                      "Emin misiniz?", PromptAnswer::No);
    clickDate(child<QCalendarWidget>(form, "goster1"), QDate(2026, 11, 30));
    QCOMPARE(child<QLabel>(form, "Label8")->text(), QStringLiteral("06.12.2026"));
    // Picking an hour copies the calendar's date into Label8 (05.12.2026) and sets Label9 to 1605.
    // Picking minute 45 then gives 1645.
    child<QComboBox>(form, "Combo1")->setCurrentIndex(16);
    QCOMPARE(child<QLabel>(form, "Label8")->text(), QStringLiteral("05.12.2026"));
    QCOMPARE(child<QLabel>(form, "Label9")->text(), QStringLiteral("1605"));
    child<QComboBox>(form, "Combo2")->setCurrentIndex(45);
    QCOMPARE(child<QLabel>(form, "Label9")->text(), QStringLiteral("1645"));
    VERIFY_PROMPTS(f.prompter);
}

void tst_Rescheduling::todayWithAnHourGoneAsksNothing() {
    ProgramFixture f(at(14, 4, 55));
    RescheduleWindow* form = startAndReschedule(f, {"05.12.20261405815"}).value(0);
    QVERIFY(form);
    clickDate(child<QCalendarWidget>(form, "goster1"), QDate(2026, 12, 5));
    // Today at 03:00 is already past at 14:05, yet picking it raises no prompt; only the
    // confirmation asks about a past moment.
    child<QComboBox>(form, "Combo1")->setCurrentIndex(3);
    child<QComboBox>(form, "Combo2")->setCurrentIndex(0);
    QCOMPARE(child<QLabel>(form, "Label8")->text(), QStringLiteral("05.12.2026"));
    QCOMPARE(child<QLabel>(form, "Label9")->text(), QStringLiteral("0300"));
    VERIFY_PROMPTS(f.prompter);
}

void tst_Rescheduling::confirmPutsTaskBackUnderItsNumber() {
    ProgramFixture f(at(14, 4, 55));
    const QList<RescheduleWindow*> forms =
        startAndReschedule(f, {"05.12.20261405815", "06.12.20261000816", "01.01.20270800817"});
    QCOMPARE(forms.size(), 1);
    RescheduleWindow* form = forms.first();
    MainWindow& w = f.window();
    // Only the raised record left the file; the other lines stay as they were.
    QCOMPARE(f.taskFileLines(), QStringList({"06.12.20261000816", "01.01.20270800817"}));

    // Moves task 815 to 06.12.2026 16:30, which is ahead of the clock, so the confirmation asks
    // nothing.
    clickDate(child<QCalendarWidget>(form, "goster1"), QDate(2026, 12, 6));
    child<QComboBox>(form, "Combo1")->setCurrentIndex(16);
    child<QComboBox>(form, "Combo2")->setCurrentIndex(30);
    QCOMPARE(child<QLabel>(form, "Label9")->text(), QStringLiteral("1630"));
    child<NoteBox>(form, "Rich2")->setNoteText(QStringLiteral("ertelenmiş görüşme"));
    // Rich1 is filled here so the test can show below that the confirmation clears it.
    child<NoteBox>(w, "Rich1")->setNoteText(QStringLiteral("not 815"));

    QTest::mouseClick(child<QPushButton>(form, "Command1"), Qt::LeftButton);
    QVERIFY(!form->isVisible());
    QVERIFY(openRescheduleWindows().isEmpty());
    // The task is back under its old number as the last line of the file.
    QCOMPARE(f.taskFileLines(),
             QStringList({"06.12.20261000816", "01.01.20270800817", "06.12.20261630815"}));
    // The edited note is written in the 1254 code page and ends with CRLF; 816's note is left
    // untouched.
    QCOMPARE(f.fileBytes("815"), encode1254(QStringLiteral("ertelenmiş görüşme")) + "\r\n");
    QCOMPARE(f.fileBytes("816"), QByteArray("not 816\r\n"));
    // The lists take it at its sorted place, unmarked.
    QCOMPARE(visibleEntries(w),
             QStringList({"06.12.2026 - 10:00", "06.12.2026 - 16:30", "01.01.2027 - 08:00"}));
    QCOMPARE(hiddenEntries(w),
             QStringList({"06.12.20261000816", "06.12.20261630815", "01.01.20270800817"}));
    QCOMPARE(child<NoteBox>(w, "Rich1")->toPlainText(), QString());
    QCOMPARE(child<QLabel>(w, "Label7")->text(), QStringLiteral("3 Görev bekliyor"));
    // The main window stays hidden after the confirmation.
    QVERIFY(!w.isVisible());

    // The next reload keeps it, and it falls due at its new minute (the
    // task of 10:00 that day comes up with it, its minute passed unchecked).
    w.reminderClock().rebuildLists();
    QCOMPARE(w.tasks().count(), 3);
    // At 06.12 16:30:10 both 816 (10:00) and 815 (16:30) are due. They come up in time order, and
    // 815 carries its new note.
    f.clock.set(QDateTime(QDate(2026, 12, 6), QTime(16, 30, 10)));
    w.reminderClock().checkDueTasks();
    const QList<ReminderWindow*> reminders = openReminders();
    QCOMPARE(reminders.size(), 2);
    QCOMPARE(child<QLabel>(reminders[0], "Label1")->text(), QStringLiteral("06.12.20261000816"));
    QCOMPARE(child<QLabel>(reminders[1], "Label1")->text(), QStringLiteral("06.12.20261630815"));
    QCOMPARE(child<NoteBox>(reminders[1], "Text1")->toPlainText(),
             QStringLiteral("ertelenmiş görüşme"));
    VERIFY_PROMPTS(f.prompter);
}

void tst_Rescheduling::confirmUntouchedKeepsTheMinute() {
    ProgramFixture f(at(14, 4, 55));
    RescheduleWindow* form = startAndReschedule(f, {"05.12.20261405815"}).value(0);
    QVERIFY(form);
    // The current minute is asked about first: the task would come up again
    // at once. "Hayır" keeps the window for another moment.
    f.prompter.expect(pastMomentQuestion("05.12.2026 ve 14:05"), "Emin misiniz?", PromptAnswer::No);
    child<QPushButton>(form, "Command1")->click();
    // After "No" the window stays open, and the task file stays empty because the raised record
    // left it.
    QVERIFY(form->isVisible());
    QVERIFY(f.taskFileLines().isEmpty());
    f.prompter.expect(pastMomentQuestion("05.12.2026 ve 14:05"), "Emin misiniz?",
                      PromptAnswer::Yes);
    child<QPushButton>(form, "Command1")->click();
    // "Yes" writes the record back unchanged and leaves the note's bytes as they were.
    QCOMPARE(f.taskFileLines(), QStringList{"05.12.20261405815"});
    QCOMPARE(f.fileBytes("815"), QByteArray("not 815\r\n"));
    // Confirmed within the same minute, the task is due again at the next check.
    f.clock.set(at(14, 5, 50));
    f.window().reminderClock().checkDueTasks();
    QCOMPARE(openReminders().size(), 1);
    QVERIFY(f.taskFileLines().isEmpty());
    VERIFY_PROMPTS(f.prompter);
}

void tst_Rescheduling::twoWindowsEachConfirmTheirTask() {
    ProgramFixture f(at(14, 4, 55));
    const QList<RescheduleWindow*> forms =
        startAndReschedule(f, {"05.12.20261405101", "05.12.20261405102"}, 2);
    QCOMPARE(forms.size(), 2);
    RescheduleWindow* first =
        child<QLabel>(forms[0], "Label2")->text() == "101" ? forms[0] : forms[1];
    RescheduleWindow* second = first == forms[0] ? forms[1] : forms[0];
    QCOMPARE(child<QLabel>(second, "Label2")->text(), QStringLiteral("102"));
    QCOMPARE(child<NoteBox>(first, "Rich2")->toPlainText(), QStringLiteral("not 101"));
    QCOMPARE(child<NoteBox>(second, "Rich2")->toPlainText(), QStringLiteral("not 102"));

    clickDate(child<QCalendarWidget>(second, "goster1"), QDate(2026, 12, 8));
    child<NoteBox>(second, "Rich2")->setNoteText(QStringLiteral("ikinci, değişti"));
    clickDate(child<QCalendarWidget>(first, "goster1"), QDate(2026, 12, 7));
    // 102 is confirmed first, so the file lines follow the order of confirmation while the hidden
    // list is sorted by date.
    QVERIFY(second->confirmChange());
    QVERIFY(first->confirmChange());

    QCOMPARE(f.taskFileLines(), QStringList({"08.12.20261405102", "07.12.20261405101"}));
    QCOMPARE(hiddenEntries(f.window()), QStringList({"07.12.20261405101", "08.12.20261405102"}));
    QCOMPARE(f.fileBytes("101"), QByteArray("not 101\r\n"));
    // Only 102's note was edited, so only 102 is rewritten in the 1254 code page; 101 keeps its
    // bytes.
    QCOMPARE(f.fileBytes("102"), encode1254(QStringLiteral("ikinci, değişti")) + "\r\n");
    // Both tasks are back and counted.
    QCOMPARE(child<QLabel>(f.window(), "Label7")->text(), QStringLiteral("2 Görev bekliyor"));
    VERIFY_PROMPTS(f.prompter);
}

void tst_Rescheduling::unwritableNoteKeepsWindowOpen() {
    ProgramFixture f(at(14, 4, 55));
    RescheduleWindow* form =
        startAndReschedule(f, {"05.12.20261405815", "06.12.20261000816"}).value(0);
    QVERIFY(form);
    MainWindow& w = f.window();
    clickDate(child<QCalendarWidget>(form, "goster1"), QDate(2026, 12, 9));
    child<NoteBox>(form, "Rich2")->setNoteText(QStringLiteral("yeni not"));
    const QStringList visibleBefore = visibleEntries(w);
    const QString countBefore = child<QLabel>(w, "Label7")->text();

    // The data folder goes away while the window waits.
    const QString moved = f.root() + "/moved";
    // With the data folder renamed away, the note write fails first with "76 - Yol bulunamadı".
    // confirmChange returns false and shows an OK box.
    QVERIFY(QDir().rename(QDir::cleanPath(f.dataFolder()), moved));
    f.prompter.expect(okBox(errorMessage("görevin notu", "76 - Yol bulunamadı"), std::nullopt,
                            PromptIcon::Critical),
                      "Velmorıcı", PromptAnswer::Ok);
    QVERIFY(!form->confirmChange());
    VERIFY_PROMPTS(f.prompter);
    // On failure the window keeps its number, date and edited note, and the main window's lists
    // and count do not change.
    QVERIFY(form->isVisible());
    QCOMPARE(child<QLabel>(form, "Label2")->text(), QStringLiteral("815"));
    QCOMPARE(child<QLabel>(form, "Label8")->text(), QStringLiteral("09.12.2026"));
    QCOMPARE(child<NoteBox>(form, "Rich2")->toPlainText(), QStringLiteral("yeni not"));
    QCOMPARE(visibleEntries(w), visibleBefore);
    QCOMPARE(child<QLabel>(w, "Label7")->text(), countBefore);

    // Back again, the same window confirms once.
    QVERIFY(QDir().rename(moved, QDir::cleanPath(f.dataFolder())));
    QVERIFY(form->confirmChange());
    QCOMPARE(f.taskFileLines(), QStringList({"06.12.20261000816", "09.12.20261405815"}));
    QCOMPARE(f.fileBytes("815"), QByteArray("yeni not\r\n"));
    QCOMPARE(w.tasks().count(), 2);
    VERIFY_PROMPTS(f.prompter);
}

void tst_Rescheduling::unwritableTaskFileKeepsWindowOpen() {
    ProgramFixture f(at(14, 4, 55));
    RescheduleWindow* form =
        startAndReschedule(f, {"05.12.20261405815", "06.12.20261000816"}).value(0);
    QVERIFY(form);
    MainWindow& w = f.window();
    clickDate(child<QCalendarWidget>(form, "goster1"), QDate(2026, 12, 9));
    child<NoteBox>(form, "Rich2")->setNoteText(QStringLiteral("yeni not"));

    // A folder in place of the task file: it cannot be replaced.
    const QString taskFile = f.dataFolder() + "zamanlar.000";
    // A directory now sits where the task file was. The note is written, but the task file write
    // fails with "75 - Yol/Dosya erişim hatası".
    QVERIFY(QFile::remove(taskFile));
    QVERIFY(QDir().mkpath(taskFile));
    f.prompter.expect(okBox(errorMessage("görev dosyası", "75 - Yol/Dosya erişim hatası"),
                            std::nullopt, PromptIcon::Critical),
                      "Velmorıcı", PromptAnswer::Ok);
    QVERIFY(!form->confirmChange());
    VERIFY_PROMPTS(f.prompter);
    QVERIFY(form->isVisible());
    // After the failure the lists still hold only 816.
    QCOMPARE(hiddenEntries(w), QStringList{"06.12.20261000816"});
    // Only the task's own note holds the edited text so far.
    QCOMPARE(f.fileBytes("815"), QByteArray("yeni not\r\n"));

    // The change goes to the file as it is now: one that is gone is made
    // anew with the task alone, and the lists follow it.
    QVERIFY(QDir(taskFile).removeRecursively());
    QVERIFY(form->confirmChange());
    QVERIFY(!form->isVisible());
    QCOMPARE(f.taskFileLines(), QStringList({"09.12.20261405815"}));
    QCOMPARE(hiddenEntries(w), QStringList({"09.12.20261405815"}));
    VERIFY_PROMPTS(f.prompter);
}

void tst_Rescheduling::unchangedNoteKeepsItsBytes_data() {
    QTest::addColumn<QByteArray>("note");
    // The rows cover bytes named in each row: no-break spaces with CRLF, LF-only line ends, and a
    // single line of 1024 × 1024 'n' bytes plus CRLF.
    QTest::newRow("no-break spaces") << QByteArray("a\xA0"
                                                   "b \xA0\r\n");
    QTest::newRow("line ends of another editor") << QByteArray("bir\nilki\n");
    QTest::newRow("one line of a megabyte") << QByteArray(1024 * 1024, 'n') + "\r\n";
}

void tst_Rescheduling::unchangedNoteKeepsItsBytes() {
    QFETCH(QByteArray, note);
    ProgramFixture f(at(14, 4, 55));
    f.storeDataFolder();
    f.writeTaskFile({"05.12.20261405815"});
    // The note is written as raw bytes rather than through writeNote, so its exact bytes are
    // known.
    QFile file(f.dataFolder() + "815");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(note);
    file.close();
    MainWindow& w = f.start();
    f.clock.set(at(14, 5, 5));
    w.reminderClock().checkDueTasks();
    QCOMPARE(openReminders().size(), 1);
    child<QPushButton>(openReminders().first(), "Command2")->click();
    RescheduleWindow* form = openRescheduleWindows().value(0);
    QVERIFY(form);
    // 09.12 is ahead of the clock, so confirming raises no prompt.
    clickDate(child<QCalendarWidget>(form, "goster1"), QDate(2026, 12, 9));
    QVERIFY(form->confirmChange());
    VERIFY_PROMPTS(f.prompter);
    QCOMPARE(f.taskFileLines(), QStringList({"09.12.20261405815"}));
    // Confirmed without an edit, the note is as it was, byte for byte.
    QCOMPARE(f.fileBytes("815"), note);
}

void tst_Rescheduling::noBreakSpaceIsSavedAsShown() {
    ProgramFixture f(at(14, 4, 55));
    RescheduleWindow* form = startAndReschedule(f, {"05.12.20261405815"}).value(0);
    QVERIFY(form);
    auto* box = child<NoteBox>(form, "Rich2");
    // The note holds U+00A0 and a bare \n; noteText() must give back the same string that was set.
    box->setNoteText(QStringLiteral("saat\u00A014.30\nçay"));
    QCOMPARE(box->noteText(), QStringLiteral("saat\u00A014.30\nçay"));
    // The date and time are untouched, still the current minute, so the past-moment question comes
    // up and is answered "Yes".
    f.prompter.expect(pastMomentQuestion("05.12.2026 ve 14:05"), "Emin misiniz?",
                      PromptAnswer::Yes);
    QVERIFY(form->confirmChange());
    // As saved, U+00A0 becomes the single byte A0, \n becomes CRLF, ç becomes its one code-page
    // byte, and a closing CRLF is added.
    QCOMPARE(f.fileBytes("815"), QByteArray("saat\xA0"
                                            "14.30\r\n\xE7"
                                            "ay\r\n"));
}

QTEST_MAIN(tst_Rescheduling)
#include "tst_rescheduling.moc"
