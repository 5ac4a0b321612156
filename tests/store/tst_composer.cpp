// Writing a note and saving it as a task, driven with a set clock and
// scripted message boxes. The clock stands at 05.12.2026 14:05:20.
#include "core/store/codepage.h"
#include "findchild.h"
#include "fixture.h"
#include "ui/common/monthcalendar.h"
#include "ui/common/notebox.h"
#include "ui/mainwindow/composerpanel.h"
#include "ui/reminders/reminderclock.h"

#include <QCalendarWidget>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTableView>
#include <QTest>

// Each test builds its own ProgramFixture; expected message boxes are queued on f.prompter before
// the action that raises them and checked with VERIFY_PROMPTS afterwards, so a test with no
// expectation also proves that no box appeared.
class tst_Composer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void captionFollowsHourAndMinute();
    void dateClick_data();
    void dateClick();
    void counterFollowsTheNote();
    void saveQuestionOrder_data();
    void saveQuestionOrder();
    void rebuildKeepsThePickedDayWhileWriting_data();
    void rebuildKeepsThePickedDayWhileWriting();
    void saveTakesTheMomentTheCaptionShows();
    void savedTasksTakeTheirSortedPlaces();
    void sameNoteTwiceGivesTwoTasks();
    void multiLineNoteIsStoredWithCrLf();
    void saveFailures_data();
    void saveFailures();
    void applicationTitleSwitch_data();
    void applicationTitleSwitch();
    void newNoteEmptiesBoxAndSelection();
    void noteBoxInput_data();
    void noteBoxInput();
    void noteBoxKeepsWhatCanBeUndone();
    void noteBoxKeepsLongerNoteFromProgram();
    void newUserSavesShowsAndDeletesATask();
};

namespace {

// The day the fixture clock shows; a refused past date sets the calendar back to it.
const QDate kToday(2026, 12, 5);

// The text of the empty-note warning; its "\n\r" order is matched as it stands.
const QString kEmptyNote = QStringLiteral("Kayıt yapılamadı.\n\rKayıt yapılacak bilgi bulunamadı.");

// The box asked when a day before today is clicked; its text, spelling included, must match
// exactly.
Prompt pastDateClickQuestion() {
    return question("Geçmişteki bir tarihi sectiniz!", QStringLiteral("Emin misiniz?"),
                    PromptButtons::YesNo, PromptIcon::Exclamation, PromptAnswer::No);
}

// The save question for a past moment: moment is the date alone, or the date followed by " ve "
// and the hour and minute when only the time of today has passed; "\r" breaks its two lines.
Prompt pastDateSaveQuestion(const QString& moment) {
    return question(moment + " tarihine kayıt yapıyorsunuz!\rBu tarih şu anda geçmişi gösteriyor.",
                    QStringLiteral("Emin misiniz?"), PromptButtons::YesNo, PromptIcon::Exclamation,
                    PromptAnswer::No);
}

// The confirmation every save asks before writing, with Ok and Cancel.
Prompt confirmation() {
    return question("Emin misiniz ?", QStringLiteral("Görevlere Ekle"), PromptButtons::OkCancel,
                    PromptIcon::Information, std::nullopt);
}

// With no lines the helper writes no task file, so the program starts with an empty list.
MainWindow& startProgram(ProgramFixture& f, const QStringList& taskLines = {}) {
    f.storeDataFolder();
    if (!taskLines.isEmpty())
        f.writeTaskFile(taskLines);
    return f.start();
}

// The date is set first: a date set by code leaves the caption alone until an hour or minute
// change rewrites it. If neither index changes, the caption keeps its old day. The combo index is
// the hour or minute itself, index 9 showing 09.
void pickMoment(MainWindow& w, const QDate& date, int hour, int minute) {
    child<MonthCalendar>(w, "goster1")->setSelectedDate(date);
    child<QComboBox>(w, "Combo1")->setCurrentIndex(hour);
    child<QComboBox>(w, "Combo2")->setCurrentIndex(minute);
}

// The note files in the data folder: every file but the program's own.
QStringList noteFiles(const ProgramFixture& f) {
    QStringList names =
        QDir(f.dataFolder()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    names.removeAll("zamanlar.000");
    names.removeAll("zamanlar.sil");
    return names;
}

// Clicks a day of the month the calendar shows, as the mouse would.
void clickCalendarDay(QCalendarWidget* calendar, const QDate& date) {
    // The page must show the month, or the day would not be among the cells.
    calendar->setCurrentPage(date.year(), date.month());
    auto* view = calendar->findChild<QTableView*>();
    QVERIFY(view);
    QAbstractItemModel* model = view->model();
    // Days of the months before and after are shown too: a low day number
    // of the month comes first, a high one last.
    QModelIndex cell;
    for (int row = 0; row < model->rowCount(); ++row)
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex index = model->index(row, column);
            if (model->data(index).toString() != QString::number(date.day()))
                continue;
            // For a day above 14 the last match wins, otherwise the first: a 27 can appear at the
            // top as the month before's day and lower down as this month's, and a 6 at the bottom
            // as the next month's.
            if (!cell.isValid() || date.day() > 14)
                cell = index;
        }
    QVERIFY(cell.isValid());
    // The click goes to the cell's centre on the viewport, as a real click would, so the
    // calendar's own click handling runs.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
}

// Types text as a keyboard does: letters outside ASCII come as key events
// carrying their text, as a Turkish keyboard layout delivers them.
void typeText(QWidget* widget, const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Plain ASCII goes through keyClick, which makes a key code from the character.
        if (c.unicode() < 0x80 && c != QLatin1Char('\n')) {
            QTest::keyClick(widget, char(c.unicode()));
            continue;
        }
        if (c == QLatin1Char('\n')) {
            QTest::keyClick(widget, Qt::Key_Return);
            continue;
        }
        QString one(c);
        // A surrogate pair goes out as one key event so the box sees one whole character; a high
        // surrogate at the very end is sent alone.
        if (c.isHighSurrogate() && i + 1 < text.size())
            one += text[++i];
        // Key_unknown with text is how the box gets letters no key code names; press and release
        // are both sent.
        QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, one, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, one, Qt::NoModifier);
    }
}

// Tests that click with the mouse show the window first, so the calendar and list cells have their
// places on screen.
void showWindow(MainWindow& w) {
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
}

} // namespace

void tst_Composer::captionFollowsHourAndMinute() {
    ProgramFixture f;
    MainWindow& w = startProgram(f);
    auto* label1 = child<QLabel>(w, "Label1");
    QCOMPARE(label1->text(), QStringLiteral("05.12.2026 ve 14:05"));
    // Hour index 9 gives "09": the hour box counts from 00.
    child<QComboBox>(w, "Combo1")->setCurrentIndex(9);
    QCOMPARE(label1->text(), QStringLiteral("05.12.2026 ve 09:05"));
    child<QComboBox>(w, "Combo2")->setCurrentIndex(30);
    QCOMPARE(label1->text(), QStringLiteral("05.12.2026 ve 09:30"));
    // A date set by the program asks nothing and leaves the caption alone,
    // even a date in the past; the next hour change writes it.
    child<MonthCalendar>(w, "goster1")->setSelectedDate(QDate(2026, 12, 1));
    QCOMPARE(label1->text(), QStringLiteral("05.12.2026 ve 09:30"));
    // The hour change rewrites the whole caption, taking the date set by code just before.
    child<QComboBox>(w, "Combo1")->setCurrentIndex(23);
    QCOMPARE(label1->text(), QStringLiteral("01.12.2026 ve 23:30"));
    // No box was expected, so none may have appeared.
    VERIFY_PROMPTS(f.prompter);
}

void tst_Composer::dateClick_data() {
    QTest::addColumn<QDate>("clicked");
    QTest::addColumn<QString>("answer"); // "" when no question is expected
    QTest::addColumn<QDate>("calendarAfter");
    QTest::addColumn<QString>("captionAfter");
    // The caption before the click reads "07.12.2026 ve 14:05".
    QTest::newRow("tomorrow") << QDate(2026, 12, 6) << "" << QDate(2026, 12, 6)
                              << "06.12.2026 ve 14:05";
    QTest::newRow("today") << kToday << "" << kToday << "05.12.2026 ve 14:05";
    QTest::newRow("next year") << QDate(2027, 1, 28) << "" << QDate(2027, 1, 28)
                               << "28.01.2027 ve 14:05";
    QTest::newRow("past, Yes") << QDate(2026, 12, 3) << "Yes" << QDate(2026, 12, 3)
                               << "03.12.2026 ve 14:05";
    // A refused past day puts the calendar back on today but leaves the caption on the day clicked
    // before, so the two differ here.
    QTest::newRow("past, No") << QDate(2026, 12, 3) << "No" << kToday << "07.12.2026 ve 14:05";
    // The day just before today is already past and asks the question.
    QTest::newRow("yesterday, No") << QDate(2026, 12, 4) << "No" << kToday << "07.12.2026 ve 14:05";
}

void tst_Composer::dateClick() {
    QFETCH(QDate, clicked);
    QFETCH(QString, answer);
    QFETCH(QDate, calendarAfter);
    QFETCH(QString, captionAfter);
    ProgramFixture f;
    MainWindow& w = startProgram(f);
    showWindow(w);
    // A day after today is picked first, so that a refused click that returns to today can be told
    // apart from a click that changed nothing.
    clickCalendarDay(child<MonthCalendar>(w, "goster1")->calendar(), QDate(2026, 12, 7));
    QCOMPARE(child<MonthCalendar>(w, "goster1")->selectedDate(), QDate(2026, 12, 7));
    QCOMPARE(child<QLabel>(w, "Label1")->text(), QStringLiteral("07.12.2026 ve 14:05"));
    // The expectation must be queued before the click, because the box appears during it.
    if (!answer.isEmpty())
        f.prompter.expect(pastDateClickQuestion(), "Emin misiniz?",
                          answer == "Yes" ? PromptAnswer::Yes : PromptAnswer::No);
    clickCalendarDay(child<MonthCalendar>(w, "goster1")->calendar(), clicked);
    VERIFY_PROMPTS(f.prompter);
    QCOMPARE(child<MonthCalendar>(w, "goster1")->selectedDate(), calendarAfter);
    QCOMPARE(child<QLabel>(w, "Label1")->text(), captionAfter);
}

void tst_Composer::counterFollowsTheNote() {
    ProgramFixture f;
    MainWindow& w = startProgram(f);
    auto* label4 = child<QLabel>(w, "Label4");
    auto* rich1 = child<NoteBox>(w, "Rich1");
    // The first caption stays until the note really changes.
    QCOMPARE(label4->text(), QStringLiteral("0 karakter"));
    typeText(rich1, QStringLiteral("Çarşı"));
    // Five letters; from now on the caption ends in a space.
    QCOMPARE(label4->text(), QStringLiteral("5 karakter "));
    QTest::keyClick(rich1, Qt::Key_Return);
    typeText(rich1, QStringLiteral("ğü"));
    // Five letters, the line break and two more: the break counts as one character.
    QCOMPARE(label4->text(), QStringLiteral("8 karakter "));
    QTest::keyClick(rich1, Qt::Key_Backspace);
    QCOMPARE(label4->text(), QStringLiteral("7 karakter "));
    rich1->setNoteText(QString());
    // Emptying the box from code updates the counter too.
    QCOMPARE(label4->text(), QStringLiteral("0 karakter "));
    VERIFY_PROMPTS(f.prompter);
}

void tst_Composer::saveQuestionOrder_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("hour");
    QTest::addColumn<QString>("note");
    // The boxes expected in order with their answers: "past:Yes",
    // "past:No", "empty", "confirm:Ok", "confirm:Cancel".
    QTest::addColumn<QString>("boxes");
    QTest::addColumn<QString>("record"); // without the task number; empty: nothing saved
    QTest::addColumn<QDate>("calendarAfter");

    const QDate past(2026, 12, 3);
    const QDate tomorrow(2026, 12, 6);
    // A time gone by today is as past as an earlier day; the current minute
    // is not.
    QTest::newRow("today, hour already passed, Yes") << kToday << 9 << "Toplantı"
                                                     << "pasttime:Yes confirm:Ok"
                                                     << "05.12.20260905" << kToday;
    QTest::newRow("today, hour already passed, No") << kToday << 9 << "Toplantı"
                                                    << "pasttime:No"
                                                    << "" << kToday;
    // The clock shows 14:05:20, so 14:05 is the current minute and is not treated as past.
    QTest::newRow("today, the current minute: only the confirmation") << kToday << 14 << "Toplantı"
                                                                      << "confirm:Ok"
                                                                      << "05.12.20261405" << kToday;
    QTest::newRow("tomorrow, confirmed") << tomorrow << 16 << "Toplantı"
                                         << "confirm:Ok"
                                         << "06.12.20261605" << tomorrow;
    QTest::newRow("tomorrow, cancelled") << tomorrow << 16 << "Toplantı"
                                         << "confirm:Cancel"
                                         << "" << tomorrow;
    QTest::newRow("past date, Yes, confirmed") << past << 16 << "Toplantı"
                                               << "past:Yes confirm:Ok"
                                               << "03.12.20261605" << past;
    QTest::newRow("past date, Yes, cancelled") << past << 16 << "Toplantı"
                                               << "past:Yes confirm:Cancel"
                                               << "" << past;
    // A No ends the save and puts the calendar back on today.
    QTest::newRow("past date, No") << past << 16 << "Toplantı"
                                   << "past:No"
                                   << "" << kToday;
    QTest::newRow("empty note") << tomorrow << 16 << ""
                                << "empty"
                                << "" << tomorrow;
    // The past question comes before the empty-note check: the empty warning is only reached after
    // a Yes.
    QTest::newRow("empty note, past date, Yes") << past << 16 << ""
                                                << "past:Yes empty"
                                                << "" << past;
    // A No to the past question ends it before the note is even looked at.
    QTest::newRow("empty note, past date, No") << past << 16 << ""
                                               << "past:No"
                                               << "" << kToday;
    // A note of only blanks and breaks is saved as it is.
    QTest::newRow("blanks and line breaks are a note") << tomorrow << 16 << "  \n "
                                                       << "confirm:Ok"
                                                       << "06.12.20261605" << tomorrow;
}

void tst_Composer::saveQuestionOrder() {
    QFETCH(QDate, date);
    QFETCH(int, hour);
    QFETCH(QString, note);
    QFETCH(QString, boxes);
    QFETCH(QString, record);
    QFETCH(QDate, calendarAfter);
    ProgramFixture f;
    MainWindow& w = startProgram(f);
    auto* rich1 = child<NoteBox>(w, "Rich1");
    // The minute is always 05; only the hour varies between rows.
    pickMoment(w, date, hour, 5);
    rich1->setNoteText(note);
    const QString captionBefore = child<QLabel>(w, "Label1")->text();
    // Boxes are queued in the row's order, since the prompter expects them in that order.
    for (const QString& box : boxes.split(' ')) {
        // The part after the colon is the answer; "empty" gives "" and needs none.
        const QString answer = box.section(':', 1);
        // "pasttime" is tested before "past", since startsWith("past") matches both.
        if (box.startsWith("pasttime"))
            f.prompter.expect(
                pastDateSaveQuestion(date.toString("dd.MM.yyyy") + " ve " +
                                     QStringLiteral("%1:05").arg(hour, 2, 10, QLatin1Char('0'))),
                "Emin misiniz?", answer == "Yes" ? PromptAnswer::Yes : PromptAnswer::No);
        else if (box.startsWith("past"))
            f.prompter.expect(pastDateSaveQuestion(date.toString("dd.MM.yyyy")), "Emin misiniz?",
                              answer == "Yes" ? PromptAnswer::Yes : PromptAnswer::No);
        else if (box == "empty")
            f.prompter.expect(okBox(kEmptyNote), "Uyarı", PromptAnswer::Ok);
        else
            f.prompter.expect(confirmation(), "Görevlere Ekle",
                              answer == "Ok" ? PromptAnswer::Ok : PromptAnswer::Cancel);
    }
    // The button takes the focus first, so the later focus check shows the program moving it to
    // the note box and not its staying there.
    child<QPushButton>(w, "kaydet1")->setFocus();
    child<QPushButton>(w, "kaydet1")->click();
    VERIFY_PROMPTS(f.prompter);

    QCOMPARE(child<MonthCalendar>(w, "goster1")->selectedDate(), calendarAfter);
    // A No sets the calendar back to today, and the caption with it.
    QCOMPARE(child<QLabel>(w, "Label1")->text(),
             boxes.endsWith(":No") ? calendarAfter.toString("dd.MM.yyyy") + captionBefore.mid(10)
                                   : captionBefore);
    // Every end but the No to the past moment gives the note box the focus.
    QCOMPARE(w.focusWidget() == rich1, !boxes.endsWith(":No"));
    if (record.isEmpty()) {
        // Nothing is written before the confirmation.
        QCOMPARE(f.taskFileLines(), QStringList());
        QCOMPARE(noteFiles(f), QStringList());
        QCOMPARE(w.tasks().count(), 0);
        QCOMPARE(rich1->noteText(), note);
        QCOMPARE(child<QLabel>(w, "Label7")->text(), QStringLiteral("Görev kaydı yapılmadı."));
        return;
    }
    const QStringList lines = f.taskFileLines();
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines[0].startsWith(record), qPrintable(lines[0]));
    // A record is the day in 10 characters, hour and minute in 4, then the task number; mid(14)
    // takes the number, which names the note file.
    const QString number = lines[0].mid(14);
    QCOMPARE(noteFiles(f), QStringList({number}));
    // The note is written in the Turkish code page with each "\n" turned into "\r\n" and one
    // "\r\n" added, so "  \n " becomes "  \r\n \r\n".
    QCOMPARE(f.fileBytes(number), encode1254(note).replace("\n", "\r\n") + "\r\n");
    // The hidden list holds the whole records, the visible one their readable form.
    QCOMPARE(hiddenEntries(w), lines);
    // "dd.MM.yyyyhhmm" is shown as "dd.MM.yyyy - hh:mm".
    QCOMPARE(visibleEntries(w),
             QStringList({record.left(10) + " - " + record.mid(10, 2) + ":" + record.mid(12, 2)}));
    QCOMPARE(rich1->noteText(), QString());
    // A save empties the box and with it the counter.
    QCOMPARE(child<QLabel>(w, "Label4")->text(), QStringLiteral("0 karakter "));
    QCOMPARE(child<QLabel>(w, "Label7")->text(), QStringLiteral("1 görev kayıtlı."));
}

void tst_Composer::rebuildKeepsThePickedDayWhileWriting_data() {
    QTest::addColumn<QString>("note");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QDate>("dayAfter");
    QTest::newRow("note in the box, window hidden")
        << "27 Aralık toplantısı" << false << QDate(2026, 12, 27);
    QTest::newRow("window shown, box empty") << "" << true << QDate(2026, 12, 27);
    // Only with the window hidden and nothing in the box does the rebuild return the calendar to
    // today; a note or a shown window keeps the picked day.
    QTest::newRow("nothing being written") << "" << false << kToday;
}

void tst_Composer::rebuildKeepsThePickedDayWhileWriting() {
    QFETCH(QString, note);
    QFETCH(bool, shown);
    QFETCH(QDate, dayAfter);
    ProgramFixture f;
    MainWindow& w = startProgram(f);
    showWindow(w);
    auto* calendar = child<MonthCalendar>(w, "goster1");
    clickCalendarDay(calendar->calendar(), QDate(2026, 12, 27));
    child<QComboBox>(w, "Combo1")->setCurrentIndex(9);
    child<NoteBox>(w, "Rich1")->setNoteText(note);
    if (!shown)
        w.hide();

    // The clock moves thirty seconds within the same minute before the lists are rebuilt.
    f.clock.set(QDateTime(kToday, QTime(14, 5, 50)));
    w.reminderClock().rebuildLists();
    // The calendar and the caption always show the same day.
    QCOMPARE(calendar->selectedDate(), dayAfter);
    QCOMPARE(child<QLabel>(w, "Label1")->text(), dayAfter.toString("dd.MM.yyyy") + " ve 09:05");
    VERIFY_PROMPTS(f.prompter);
    if (note.isEmpty())
        return;

    // Saving after the rebuild uses the kept day and the hour picked before it.
    f.prompter.expect(confirmation(), "Görevlere Ekle", PromptAnswer::Ok);
    child<QPushButton>(w, "kaydet1")->click();
    VERIFY_PROMPTS(f.prompter);
    QCOMPARE(f.taskFileLines().size(), 1);
    QVERIFY2(f.taskFileLines()[0].startsWith("27.12.20260905"), qPrintable(f.taskFileLines()[0]));
}

void tst_Composer::saveTakesTheMomentTheCaptionShows() {
    ProgramFixture f;
    MainWindow& w = startProgram(f);
    showWindow(w);
    auto* calendar = child<MonthCalendar>(w, "goster1");
    clickCalendarDay(calendar->calendar(), QDate(2026, 12, 27));
    // A past day clicked and refused: the calendar shows today, the caption
    // the day picked before.
    f.prompter.expect(pastDateClickQuestion(), "Emin misiniz?", PromptAnswer::No);
    clickCalendarDay(calendar->calendar(), QDate(2026, 12, 1));
    QCOMPARE(calendar->selectedDate(), kToday);
    QCOMPARE(child<QLabel>(w, "Label1")->text(), QStringLiteral("27.12.2026 ve 14:05"));

    child<NoteBox>(w, "Rich1")->setNoteText("yıl sonu");
    // Only the confirmation is asked: the caption's day is ahead, even though the calendar shows
    // today.
    f.prompter.expect(confirmation(), "Görevlere Ekle", PromptAnswer::Ok);
    child<QPushButton>(w, "kaydet1")->click();
    VERIFY_PROMPTS(f.prompter);
    QCOMPARE(f.taskFileLines().size(), 1);
    QVERIFY2(f.taskFileLines()[0].startsWith("27.12.20261405"), qPrintable(f.taskFileLines()[0]));
    QCOMPARE(visibleEntries(w), QStringList{"27.12.2026 - 14:05"});
}

void tst_Composer::savedTasksTakeTheirSortedPlaces() {
    ProgramFixture f;
    MainWindow& w =
        startProgram(f, {"06.12.20260900111", "01.01.20270000222", "31.12.20261200333"});
    QCOMPARE(child<QLabel>(w, "Label7")->text(), QStringLiteral("3 görev kayıtlı."));
    // In the order the tasks fall due: 06.12.2026 before 01.01.2027.
    const QList<std::pair<QDate, int>> moments = {
        {QDate(2026, 12, 6), 8}, {QDate(2026, 12, 31), 23}, {QDate(2027, 1, 1), 0}};
    for (const auto& [date, hour] : moments) {
        pickMoment(w, date, hour, 0);
        child<NoteBox>(w, "Rich1")->setNoteText("not " + QString::number(hour));
        f.prompter.expect(confirmation(), "Görevlere Ekle", PromptAnswer::Ok);
        // The three saves fall between and beside the tasks already there.
        child<QPushButton>(w, "kaydet1")->click();
    }
    VERIFY_PROMPTS(f.prompter);
    QCOMPARE(visibleEntries(w),
             QStringList({"06.12.2026 - 08:00", "06.12.2026 - 09:00", "31.12.2026 - 12:00",
                          "31.12.2026 - 23:00", "01.01.2027 - 00:00", "01.01.2027 - 00:00"}));
    const QStringList records = hiddenEntries(w);
    // Each record sits beside its own display entry.
    for (int i = 0; i < records.size(); ++i)
        QCOMPARE(records[i].left(14), QString(visibleEntries(w)[i]).remove(" - ").remove(':'));
    // The two tasks at 01.01.2027 00:00 are ordered by their records.
    QVERIFY(records[4].compare(records[5], Qt::CaseInsensitive) < 0);
    // New records are appended to the file; the file is not rewritten.
    const QStringList lines = f.taskFileLines();
    QCOMPARE(lines.size(), 6);
    QCOMPARE(lines.mid(0, 3),
             QStringList({"06.12.20260900111", "01.01.20270000222", "31.12.20261200333"}));
    QVERIFY(lines[3].startsWith("06.12.20260800"));
    QVERIFY(lines[4].startsWith("31.12.20262300"));
    QVERIFY(lines[5].startsWith("01.01.20270000"));
    QCOMPARE(child<QLabel>(w, "Label7")->text(), QStringLiteral("6 görev kayıtlı."));
}

void tst_Composer::sameNoteTwiceGivesTwoTasks() {
    ProgramFixture f;
    MainWindow& w = startProgram(f);
    pickMoment(w, QDate(2026, 12, 8), 10, 15);
    for (int i = 0; i < 2; ++i) {
        // The clock does not move: the same seed must still give a new number.
        child<NoteBox>(w, "Rich1")->setNoteText("Aynı not");
        f.prompter.expect(confirmation(), "Görevlere Ekle", PromptAnswer::Ok);
        child<QPushButton>(w, "kaydet1")->click();
    }
    VERIFY_PROMPTS(f.prompter);
    const QStringList lines = f.taskFileLines();
    QCOMPARE(lines.size(), 2);
    // Same moment, same text, yet two different task numbers and two note files.
    QVERIFY(lines[0] != lines[1]);
    QCOMPARE(noteFiles(f).size(), 2);
    QCOMPARE(visibleEntries(w), QStringList({"08.12.2026 - 10:15", "08.12.2026 - 10:15"}));
    QStringList sorted = lines;
    sorted.sort(Qt::CaseInsensitive);
    // The hidden list keeps the records sorted without case, the order the file does not have.
    QCOMPARE(hiddenEntries(w), sorted);
    // The calendar and the hour and minute keep their values.
    QCOMPARE(child<MonthCalendar>(w, "goster1")->selectedDate(), QDate(2026, 12, 8));
    QCOMPARE(child<QLabel>(w, "Label1")->text(), QStringLiteral("08.12.2026 ve 10:15"));
    QCOMPARE(child<QLabel>(w, "Label7")->text(), QStringLiteral("2 görev kayıtlı."));
}

void tst_Composer::multiLineNoteIsStoredWithCrLf() {
    ProgramFixture f;
    MainWindow& w = startProgram(f);
    auto* rich1 = child<NoteBox>(w, "Rich1");
    pickMoment(w, QDate(2026, 12, 8), 10, 15);
    typeText(rich1, "İlk satır");
    QTest::keyClick(rich1, Qt::Key_Return);
    typeText(rich1, "ikinci şey");
    f.prompter.expect(confirmation(), "Görevlere Ekle", PromptAnswer::Ok);
    child<QPushButton>(w, "kaydet1")->click();
    VERIFY_PROMPTS(f.prompter);
    const QString number = f.taskFileLines().value(0).mid(14);
    // "ş" is 0xFE, "İ" 0xDD and "ı" 0xFD; the literal is split after \xFE because "e" would
    // otherwise be read as a further hex digit of the escape.
    QCOMPARE(f.fileBytes(number), QByteArray("\xDDlk sat\xFDr\r\nikinci \xFE"
                                             "ey\r\n"));
    // Shown again, it reads as typed.
    w.selectTask(0);
    QCOMPARE(rich1->noteText(), QStringLiteral("İlk satır\nikinci şey"));
    // Nine characters, the line break and ten more make 20.
    QCOMPARE(child<QLabel>(w, "Label4")->text(), QStringLiteral("20 karakter "));
}

void tst_Composer::saveFailures_data() {
    QTest::addColumn<QString>("broken");
    QTest::addColumn<QString>("message");
    QTest::newRow("note file") << "folder"
                               << "Not dosyası yazılamadığı için görev kaydedilmedi!\r\n"
                                  "Veri yolu: %1\r\n"
                                  "Hata no : 76 - Velmorıcı - Yol bulunamadı\r\n\r\n"
                                  "Notunuz yerinde duruyor; veri yolunu kontrol edip yeniden "
                                  "kaydedebilirsiniz.";
    QTest::newRow("task file") << "task file"
                               << "Görev dosyası yazılamadığı için görev kaydedilmedi!\r\n"
                                  "Veri yolu: %1\r\n"
                                  "Hata no : 75 - Velmorıcı - Yol/Dosya erişim hatası\r\n\r\n"
                                  "Notunuz yerinde duruyor; veri yolunu kontrol edip yeniden "
                                  "kaydedebilirsiniz.";
}

void tst_Composer::saveFailures() {
    QFETCH(QString, broken);
    QFETCH(QString, message);
    ProgramFixture f;
    MainWindow& w = startProgram(f, {"06.12.20260900111"});
    auto* rich1 = child<NoteBox>(w, "Rich1");
    if (broken == "folder") {
        // With the whole folder gone, the note file cannot be written.
        QVERIFY(QDir(f.dataFolder()).removeRecursively());
    } else {
        // A folder where the task file should be cannot be written.
        QVERIFY(QFile::remove(f.dataFolder() + "zamanlar.000"));
        QVERIFY(QDir().mkdir(f.dataFolder() + "zamanlar.000"));
    }
    pickMoment(w, QDate(2026, 12, 8), 10, 15);
    rich1->setNoteText("Kaybolmasın");
    f.prompter.expect(confirmation(), "Görevlere Ekle", PromptAnswer::Ok);
    // Two boxes in order: the confirmation, then the error naming the folder.
    f.prompter.expect(okBox(message.arg(f.dataFolder()), QStringLiteral("Kayıt yapılamadı"),
                            PromptIcon::Critical),
                      "Kayıt yapılamadı", PromptAnswer::Ok);
    // The button takes the focus, so the check below sees the program return it to the note box.
    child<QPushButton>(w, "kaydet1")->setFocus();
    child<QPushButton>(w, "kaydet1")->click();
    VERIFY_PROMPTS(f.prompter);
    // The list and the hidden records stay as they were before the save.
    QCOMPARE(visibleEntries(w), QStringList({"06.12.2026 - 09:00"}));
    QCOMPARE(hiddenEntries(w), QStringList({"06.12.20260900111"}));
    // The note is kept so it can be saved again.
    QCOMPARE(rich1->noteText(), QStringLiteral("Kaybolmasın"));
    QCOMPARE(w.focusWidget(), rich1);
    QCOMPARE(child<QLabel>(w, "Label7")->text(), QStringLiteral("1 görev kayıtlı."));
    // No note is left behind without its record.
    if (broken == "task file")
        QCOMPARE(noteFiles(f), QStringList());
    else
        QVERIFY(!QFile::exists(f.dataFolder()));
    // The title stays: this is no warning of the empty note.
    QCOMPARE(w.applicationTitle().current(), QStringLiteral("Velmorıcı"));
}

void tst_Composer::applicationTitleSwitch_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("titleAfter");
    QTest::newRow("nothing happened") << "none"
                                      << "Velmorıcı";
    QTest::newRow("saving an empty note") << "empty note"
                                          << "Velmorici";
    QTest::newRow("deleting with nothing selected") << "nothing selected"
                                                    << "Velmorici";
    QTest::newRow("a note that cannot be shown") << "missing note"
                                                 << "Velmorıcı";
    QTest::newRow("a declined save") << "declined"
                                     << "Velmorıcı";
}

void tst_Composer::applicationTitleSwitch() {
    QFETCH(QString, action);
    QFETCH(QString, titleAfter);
    ProgramFixture f;
    // This task has no note file, which the "missing note" row relies on.
    MainWindow& w = startProgram(f, {"06.12.20260900111"});
    QCOMPARE(w.applicationTitle().current(), QStringLiteral("Velmorıcı"));
    if (action == "empty note") {
        f.prompter.expect(okBox(kEmptyNote), "Uyarı", PromptAnswer::Ok);
        child<QPushButton>(w, "kaydet1")->click();
    } else if (action == "nothing selected") {
        f.prompter.expect(okBox("Önce bekleyen bir görev seçmelisiniz..."), "Uyarı",
                          PromptAnswer::Ok);
        child<QPushButton>(w, "sil1")->click();
    } else if (action == "missing note") {
        f.prompter.expect(okBox("İlgili not silinmiş yada veri yolu erişilebilir değil!",
                                QStringLiteral("Uyarı"), PromptIcon::Critical),
                          "Uyarı", PromptAnswer::Ok);
        w.selectTask(0);
    } else if (action == "declined") {
        child<NoteBox>(w, "Rich1")->setNoteText("x");
        f.prompter.expect(confirmation(), "Görevlere Ekle", PromptAnswer::Cancel);
        child<QPushButton>(w, "kaydet1")->click();
    }
    VERIFY_PROMPTS(f.prompter);
    QCOMPARE(w.applicationTitle().current(), titleAfter);
    // The title is for good: a second warning leaves it as it is.
    if (titleAfter == "Velmorici") {
        f.prompter.expect(okBox(kEmptyNote), "Uyarı", PromptAnswer::Ok);
        child<NoteBox>(w, "Rich1")->setNoteText(QString());
        child<QPushButton>(w, "kaydet1")->click();
        VERIFY_PROMPTS(f.prompter);
        QCOMPARE(w.applicationTitle().current(), QStringLiteral("Velmorici"));
    }
}

void tst_Composer::newNoteEmptiesBoxAndSelection() {
    ProgramFixture f;
    // The note file for task 111 is written before the program starts, so selecting the task shows
    // it.
    f.writeNote("111", "Eski not");
    MainWindow& w = startProgram(f, {"06.12.20260900111"});
    auto* rich1 = child<NoteBox>(w, "Rich1");
    w.selectTask(0);
    QCOMPARE(rich1->noteText(), QStringLiteral("Eski not"));
    QCOMPARE(child<QLabel>(w, "Label4")->text(), QStringLiteral("8 karakter "));
    // The focus is put elsewhere first, so moving it to the note box is seen.
    child<QPushButton>(w, "kaydet1")->setFocus();
    child<QPushButton>(w, "Command1")->click();
    QCOMPARE(rich1->noteText(), QString());
    QCOMPARE(child<QLabel>(w, "Label4")->text(), QStringLiteral("0 karakter "));
    // -1 means no task selected.
    QCOMPARE(w.selectedTaskPosition(), -1);
    QCOMPARE(w.focusWidget(), rich1);
    // Nothing else is touched.
    QCOMPARE(w.tasks().count(), 1);
    // The note file keeps its bytes: starting a new note deletes nothing.
    QCOMPARE(f.fileBytes("111"), QByteArray("Eski not\r\n"));
    VERIFY_PROMPTS(f.prompter);
}

void tst_Composer::noteBoxInput_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("selectFrom");   // the cursor, or the start of a selection
    QTest::addColumn<int>("selectLength"); // 0: no selection
    QTest::addColumn<QString>("how");      // type, paste, input method, code
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("cursorAfter");

    // These rows take the limit as 512 characters: 510, 512 and 509 stand two, none and three
    // short of it.
    const QString x510(510, QLatin1Char('x'));
    const QString x512(512, QLatin1Char('x'));
    const QString x509(509, QLatin1Char('x'));
    QTest::newRow("Turkish letters and the euro are kept") << "" << 0 << 0 << "type"
                                                           << "Işık ğüşöç ÇĞİÖŞÜ €"
                                                           << "Işık ğüşöç ÇĞİÖŞÜ €" << 19;
    // Each letter outside the page becomes one "?", and the cursor ends after both, at 3.
    QTest::newRow("typed letters outside the code page become ?") << "ab" << 1 << 0 << "type"
                                                                  << "ąŁ"
                                                                  << "a??b" << 3;
    QTest::newRow("pasted letters outside the code page become ?, one each")
        << "son" << 0 << 0 << "paste"
        << "漢字 \U0001F600 ok "
        << "?? ? ok son" << 8;
    QTest::newRow("letters from an input method are filtered") << "" << 0 << 0 << "input method"
                                                               << "ğı\u0105"
                                                               << "ğı?" << 3;
    QTest::newRow("letters inserted by code are filtered") << "ab" << 1 << 0 << "code"
                                                           << "\U0001F600"
                                                           << "a?b" << 2;
    QTest::newRow("typing stops at the limit") << x510 << 510 << 0 << "type"
                                               << "abc" << x510 + "ab" << 512;
    // A line break counts against the limit like a letter.
    QTest::newRow("no line break beyond the limit") << x512 << 512 << 0 << "type"
                                                    << "\n"
                                                    << x512 << 512;
    // At the limit an insert in the middle is refused and the cursor stays at 5.
    QTest::newRow("no letter in the middle beyond the limit") << x512 << 5 << 0 << "type"
                                                              << "a" << x512 << 5;
    QTest::newRow("typing over a selection at the limit")
        << x512 << 5 << 3 << "type"
        << "ab" << x512.left(5) + "ab" + x512.mid(8) << 7;
    QTest::newRow("a paste keeps what fits") << x509 << 509 << 0 << "paste"
                                             << "12345" << x509 + "123" << 512;
    QTest::newRow("a paste counts what its selection frees")
        << x512 << 0 << 512 << "paste" << QString(600, QLatin1Char('y'))
        << QString(512, QLatin1Char('y')) << 512;
    QTest::newRow("a pasted CR LF is one character") << x509 << 509 << 0 << "paste"
                                                     << "a\r\nb\r\nc" << x509 + "a\nb" << 512;
    QTest::newRow("an input method stops at the limit") << x510 << 0 << 0 << "input method"
                                                        << "çöş"
                                                        << "çö" + x510 << 2;
    QTest::newRow("text inserted by code stops at the limit") << x509 << 509 << 0 << "code"
                                                              << "12345" << x509 + "123" << 512;
}

void tst_Composer::noteBoxInput() {
    QFETCH(QString, before);
    QFETCH(int, selectFrom);
    QFETCH(int, selectLength);
    QFETCH(QString, how);
    QFETCH(QString, input);
    QFETCH(QString, after);
    QFETCH(int, cursorAfter);
    // The box is built alone, without the window, with the program's limit.
    NoteBox box(nullptr, kNoteMaxLength);
    box.setNoteText(before);
    QTextCursor cursor = box.textCursor();
    cursor.setPosition(selectFrom);
    // The anchor stays at selectFrom and the cursor moves to its end; a length of 0 leaves a plain
    // cursor.
    cursor.setPosition(selectFrom + selectLength, QTextCursor::KeepAnchor);
    box.setTextCursor(cursor);
    if (how == "type") {
        typeText(&box, input);
    } else if (how == "paste") {
        QGuiApplication::clipboard()->setText(input);
        // Ctrl+V pastes from the clipboard as a user would, through the box's own paste handling.
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    } else if (how == "input method") {
        QInputMethodEvent event;
        event.setCommitString(input);
        QCoreApplication::sendEvent(&box, &event);
    } else {
        box.insertPlainText(input);
    }
    QCOMPARE(box.noteText(), after);
    QCOMPARE(box.textCursor().position(), cursorAfter);
}

void tst_Composer::noteBoxKeepsWhatCanBeUndone() {
    NoteBox box(nullptr, kNoteMaxLength);
    typeText(&box, QStringLiteral("ilk"));
    QGuiApplication::clipboard()->setText(QString(kNoteMaxLength, QLatin1Char('z')));
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    // Of the 512 pasted only 509 fit after "ilk".
    QCOMPARE(box.noteText().size(), kNoteMaxLength);
    typeText(&box, QStringLiteral("q"));
    QCOMPARE(box.noteText().size(), kNoteMaxLength);
    // The refused letters are not in the history, what came before is.
    QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box.noteText(), QStringLiteral("ilk"));
    QTest::keyClick(&box, Qt::Key_Y, Qt::ControlModifier);
    // Redo brings back the paste as it was cut: "ilk" and 509 letters.
    QCOMPARE(box.noteText(), "ilk" + QString(kNoteMaxLength - 3, QLatin1Char('z')));
}

void tst_Composer::noteBoxKeepsLongerNoteFromProgram() {
    NoteBox box(nullptr, kNoteMaxLength);
    const QString longNote(kNoteMaxLength + 20, QLatin1Char('u'));
    box.setNoteText(longNote);
    QCOMPARE(box.noteText(), longNote);
    // It can be edited within its length but not made longer.
    box.moveCursor(QTextCursor::End);
    QTest::keyClick(&box, Qt::Key_Backspace);
    QTest::keyClick(&box, Qt::Key_Backspace);
    // Backspaces still work on a note longer than the limit.
    QCOMPARE(box.noteText().size(), kNoteMaxLength + 18);
    typeText(&box, QStringLiteral("vwx"));
    // The limit becomes the set note's own length: of "vwx" only two letters fit, back to the
    // length first set.
    QCOMPARE(box.noteText(), longNote.left(kNoteMaxLength + 18) + "vw");
    // A shorter note set next brings the limit back.
    box.setNoteText(QStringLiteral("kısa"));
    box.moveCursor(QTextCursor::End);
    typeText(&box, QString(kNoteMaxLength, QLatin1Char('k')));
    // "kısa" and then 508 more letters reach the limit; the rest is refused.
    QCOMPARE(box.noteText().size(), kNoteMaxLength);
}

void tst_Composer::newUserSavesShowsAndDeletesATask() {
    ProgramFixture f;
    MainWindow& w = startProgram(f);
    auto* label7 = child<QLabel>(w, "Label7");
    auto* rich1 = child<NoteBox>(w, "Rich1");
    auto* list1 = child<QListView>(w, "List1");
    showWindow(w);
    QCOMPARE(label7->text(), QStringLiteral("Görev kaydı yapılmadı."));

    // Write a note, pick tomorrow and a time, save and confirm.
    QTest::mouseClick(rich1->viewport(), Qt::LeftButton);
    typeText(rich1, QStringLiteral("Diş hekimi"));
    QTest::keyClick(rich1, Qt::Key_Return);
    typeText(rich1, QStringLiteral("Saat 16:30'da"));
    clickCalendarDay(child<MonthCalendar>(w, "goster1")->calendar(), QDate(2026, 12, 6));
    QCOMPARE(child<MonthCalendar>(w, "goster1")->selectedDate(), QDate(2026, 12, 6));
    child<QComboBox>(w, "Combo1")->setCurrentIndex(16);
    child<QComboBox>(w, "Combo2")->setCurrentIndex(30);
    QCOMPARE(child<QLabel>(w, "Label1")->text(), QStringLiteral("06.12.2026 ve 16:30"));
    f.prompter.expect(confirmation(), "Görevlere Ekle", PromptAnswer::Ok);
    QTest::mouseClick(child<QPushButton>(w, "kaydet1"), Qt::LeftButton);
    VERIFY_PROMPTS(f.prompter);

    QCOMPARE(visibleEntries(w), QStringList({"06.12.2026 - 16:30"}));
    const QStringList lines = f.taskFileLines();
    QCOMPARE(lines.size(), 1);
    QVERIFY(lines.last().startsWith("06.12.20261630"));
    const QString number = lines.last().mid(14);
    // "ş" is 0xFE; lines end in "\r\n", the last one too.
    QCOMPARE(f.fileBytes(number), QByteArray("Di\xFE hekimi\r\nSaat 16:30'da\r\n"));
    QCOMPARE(rich1->noteText(), QString());
    QCOMPARE(label7->text(), QStringLiteral("1 görev kayıtlı."));

    // Clicking the entry shows the note.
    const QRect entry = list1->visualRect(list1->model()->index(0, 0));
    // A click on the list entry selects task 0 and shows its note, breaks read back as "\n".
    QTest::mouseClick(list1->viewport(), Qt::LeftButton, {}, entry.center());
    QCOMPARE(w.selectedTaskPosition(), 0);
    QCOMPARE(rich1->noteText(), QStringLiteral("Diş hekimi\nSaat 16:30'da"));

    // Deleting it after the question removes its files.
    f.prompter.expect(question("06.12.2026 - 16:30 silinecek eminmisiniz?",
                               QStringLiteral("Görev Sil"), PromptButtons::YesNo,
                               PromptIcon::Information, PromptAnswer::No),
                      "Görev Sil", PromptAnswer::Yes);
    QTest::mouseClick(child<QPushButton>(w, "sil1"), Qt::LeftButton);
    VERIFY_PROMPTS(f.prompter);
    // The task file stays but with no bytes, and the note file named by the number is gone.
    QCOMPARE(f.fileBytes("zamanlar.000"), QByteArray());
    QVERIFY(!QFile::exists(f.dataFolder() + number));
    QCOMPARE(list1->model()->rowCount(), 0);
    QCOMPARE(label7->text(), QStringLiteral("Görev kaydı yapılmadı."));
    QCOMPARE(rich1->noteText(), QString());
}

QTEST_MAIN(tst_Composer)
#include "tst_composer.moc"
