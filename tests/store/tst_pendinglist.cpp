// The pending-task list: showing a task's note and deleting a task, driven
// with a set clock and scripted message boxes. The clock stands at
// 05.12.2026 14:05:20.
#include "findchild.h"
#include "fixture.h"
#include "ui/common/monthcalendar.h"
#include "ui/common/notebox.h"
#include "ui/mainwindow/pendingtaskspanel.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTest>

// Each test builds its own ProgramFixture, whose prompter must see exactly the boxes each test
// expects.
class tst_PendingList : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void selectingShowsTheNote();
    void clickingShowsTheNote();
    void noteDisplayFailures_data();
    void noteDisplayFailures();
    void selectionAfterRebuildShowsTheNoteAgain();
    void removingTheSelectedEntryLeavesNothingSelected();
    void pairingWithEqualAndDifferingTexts();
    void deleteFlow_data();
    void deleteFlow();
    void deleteWithNothingSelected();
    void deletingTheOnlyTask();
    void deleteIgnoresFileErrors();
    void countCaptionForms_data();
    void countCaptionForms();
};

namespace {

// A record is ten characters of date, four of time, then the task number: "07.12.20260930301" is
// 07.12.2026 at 09:30, task 301.
const QStringList kThreeTasks = {"07.12.20260930301", "06.12.20261000302", "08.12.20260800303"};

// Writes one note per task, named by its number (the record from character 14 on) and holding "Not
// " plus that number, before the window starts.
MainWindow& startWithTasks(ProgramFixture& f, const QStringList& lines) {
    f.storeDataFolder();
    f.writeTaskFile(lines);
    for (const QString& line : lines)
        f.writeNote(line.mid(14), "Not " + line.mid(14));
    return f.start();
}

// The question the delete button asks about a display entry; No is its default answer.
Prompt deleteQuestion(const QString& entry) {
    return question(entry + " silinecek eminmisiniz?", QStringLiteral("Görev Sil"),
                    PromptButtons::YesNo, PromptIcon::Information, PromptAnswer::No);
}

// The box shown when a note cannot be read; it carries a title of its own.
Prompt cannotOpenNote() {
    return okBox("İlgili not silinmiş yada veri yolu erişilebilir değil!", QStringLiteral("Uyarı"),
                 PromptIcon::Critical);
}

} // namespace

void tst_PendingList::selectingShowsTheNote() {
    ProgramFixture f;
    MainWindow& w = startWithTasks(f, kThreeTasks);
    auto* rich1 = child<NoteBox>(w, "Rich1");
    // Written after start with CRLF, so the box is expected to show LF.
    f.writeNote("301", "Birinci satır\r\nİkinci satır");
    // The list is sorted by date and time, not by file order, so position 1 is the 07.12 task,
    // number 301.
    QCOMPARE(visibleEntries(w),
             QStringList({"06.12.2026 - 10:00", "07.12.2026 - 09:30", "08.12.2026 - 08:00"}));
    // Setting the selection from code shows the note at once.
    w.selectTask(1);
    QCOMPARE(rich1->noteText(), QStringLiteral("Birinci satır\nİkinci satır"));
    // "Birinci satır" is 13 characters, the line end 1 and "İkinci satır" 12, giving 26; the count
    // is taken on the box text, where the CRLF became a single LF.
    QCOMPARE(child<QLabel>(w, "Label4")->text(), QStringLiteral("26 karakter "));
    w.selectTask(2);
    QCOMPARE(rich1->noteText(), QStringLiteral("Not 303"));
    // Clearing the selection shows nothing new.
    w.selectTask(-1);
    QCOMPARE(w.selectedTaskPosition(), -1);
    // Clearing the selection leaves the last note in the box.
    QCOMPARE(rich1->noteText(), QStringLiteral("Not 303"));
    VERIFY_PROMPTS(f.prompter);
}

void tst_PendingList::clickingShowsTheNote() {
    ProgramFixture f;
    MainWindow& w = startWithTasks(f, kThreeTasks);
    auto* list1 = child<QListView>(w, "List1");
    // Shown and exposed so that visualRect and the clicks land on real rows.
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    for (int row : {2, 0, 1}) {
        const QRect entry = list1->visualRect(list1->model()->index(row, 0));
        QTest::mouseClick(list1->viewport(), Qt::LeftButton, {}, entry.center());
        QCOMPARE(w.selectedTaskPosition(), row);
        // The hidden record at the same row names the note, through its number from character 14
        // on.
        QCOMPARE(child<NoteBox>(w, "Rich1")->noteText(), "Not " + hiddenEntries(w)[row].mid(14));
    }
    // Moving with the keyboard is a change of selection too.
    QTest::keyClick(list1, Qt::Key_Down);
    // Down from row 1, the last row clicked, moves to row 2.
    QCOMPARE(w.selectedTaskPosition(), 2);
    QCOMPARE(child<NoteBox>(w, "Rich1")->noteText(), QStringLiteral("Not 303"));
    VERIFY_PROMPTS(f.prompter);
}

void tst_PendingList::noteDisplayFailures_data() {
    QTest::addColumn<QString>("cause");
    QTest::newRow("note file removed") << "removed";
    QTest::newRow("a folder in place of the note") << "folder";
    QTest::newRow("data folder gone") << "no data folder";
    QTest::newRow("data folder name too long") << "long name";
}

void tst_PendingList::noteDisplayFailures() {
    QFETCH(QString, cause);
    ProgramFixture f;
    MainWindow& w = startWithTasks(f, kThreeTasks);
    auto* rich1 = child<NoteBox>(w, "Rich1");
    if (cause == "removed") {
        QVERIFY(QFile::remove(f.dataFolder() + "301"));
    } else if (cause == "folder") {
        QVERIFY(QFile::remove(f.dataFolder() + "301"));
        QVERIFY(QDir().mkdir(f.dataFolder() + "301"));
    } else if (cause == "no data folder") {
        QVERIFY(QDir(f.dataFolder()).removeRecursively());
    } else {
        // A single path element 5000 characters long, far beyond what file systems accept for one
        // name, so no note opens under it.
        w.store().setFolder(f.dataFolder() + QString(5000, QLatin1Char('d')) + "/");
    }
    // Typed before the selection, to show that a failed read leaves the box as it was.
    rich1->setNoteText("Yazılan not");
    // Each cause ends in this same box, answered once.
    f.prompter.expect(cannotOpenNote(), "Uyarı", PromptAnswer::Ok);
    w.selectTask(1);
    VERIFY_PROMPTS(f.prompter);
    // The handling ends there: the note box keeps what it held.
    QCOMPARE(rich1->noteText(), QStringLiteral("Yazılan not"));
    // The selection stays on the entry whose note could not be read.
    QCOMPARE(w.selectedTaskPosition(), 1);
    // A box with a title of its own: the application title stays.
    QCOMPARE(w.applicationTitle().current(), QStringLiteral("Velmorıcı"));
    // Another entry whose note is there shows it.
    if (cause == "removed" || cause == "folder") {
        w.selectTask(0);
        QCOMPARE(rich1->noteText(), QStringLiteral("Not 302"));
    }
}

void tst_PendingList::selectionAfterRebuildShowsTheNoteAgain() {
    ProgramFixture f;
    MainWindow& w = startWithTasks(f, kThreeTasks);
    auto* rich1 = child<NoteBox>(w, "Rich1");
    w.selectTask(0);
    QCOMPARE(rich1->noteText(), QStringLiteral("Not 302"));
    rich1->setNoteText("başka");
    // A rebuild of the lists from the file drops the selection without a
    // word; selecting the same position again shows the note again.
    QVector<PendingEntry> entries = w.tasks().entries();
    // Replacing with the very same entries still counts as a rebuild.
    w.tasks().replaceAll(entries);
    QCOMPARE(w.selectedTaskPosition(), -1);
    // The rebuild does not clear the box either.
    QCOMPARE(rich1->noteText(), QStringLiteral("başka"));
    w.selectTask(0);
    QCOMPARE(rich1->noteText(), QStringLiteral("Not 302"));
    VERIFY_PROMPTS(f.prompter);
}

void tst_PendingList::removingTheSelectedEntryLeavesNothingSelected() {
    ProgramFixture f;
    MainWindow& w = startWithTasks(f, kThreeTasks);
    auto* rich1 = child<NoteBox>(w, "Rich1");
    // The neighbours' notes are gone: showing one of them would ask a box.
    QVERIFY(QFile::remove(f.dataFolder() + "302"));
    QVERIFY(QFile::remove(f.dataFolder() + "303"));
    // Position 1 is task 301, whose note is still present.
    w.selectTask(1);
    QCOMPARE(rich1->noteText(), QStringLiteral("Not 301"));
    // Removing the selected entry must not move the selection onto a neighbour; showing that
    // neighbour's missing note would raise a box the prompter does not expect.
    w.tasks().removeAt(1);
    QCOMPARE(w.selectedTaskPosition(), -1);
    QCOMPARE(child<QListView>(w, "List1")->selectionModel()->selectedIndexes(), QModelIndexList());
    QCOMPARE(rich1->noteText(), QStringLiteral("Not 301"));
    // Removing an entry that is not selected keeps the selection.
    f.writeNote("303", "Not 303");
    // The list is now 302 and 303, so position 1 is task 303.
    w.selectTask(1);
    QCOMPARE(rich1->noteText(), QStringLiteral("Not 303"));
    w.tasks().removeAt(0);
    // The selection follows its entry down one position when an entry above it is removed.
    QCOMPARE(w.selectedTaskPosition(), 0);
    QCOMPARE(w.tasks().record(0), QStringLiteral("08.12.20260800303"));
    VERIFY_PROMPTS(f.prompter);
}

void tst_PendingList::pairingWithEqualAndDifferingTexts() {
    ProgramFixture f;
    // Three tasks due the same minute, one past task a minute earlier, one of
    // another day, in no particular order.
    MainWindow& w = startWithTasks(f, {"05.12.2026143040", "05.12.2026140477", "05.12.20261430300",
                                       "04.12.20261430900", "05.12.202614305"});
    // A task saved for the past minute carries no past mark.
    child<MonthCalendar>(w, "goster1")->setSelectedDate(QDate(2026, 12, 5));
    // Hour 14 and minute 04, the minute just gone at 14:05:20, which the question below names.
    child<QComboBox>(w, "Combo1")->setCurrentIndex(14);
    child<QComboBox>(w, "Combo2")->setCurrentIndex(4);
    child<NoteBox>(w, "Rich1")->setNoteText("yeni");
    // A past minute makes the program ask first; answering Yes lets the save go on to the usual
    // confirmation.
    f.prompter.expect(question("05.12.2026 ve 14:04 tarihine kayıt yapıyorsunuz!\rBu tarih şu "
                               "anda geçmişi gösteriyor.",
                               QStringLiteral("Emin misiniz?"), PromptButtons::YesNo,
                               PromptIcon::Exclamation, PromptAnswer::No),
                      "Emin misiniz?", PromptAnswer::Yes);
    f.prompter.expect(question("Emin misiniz ?", QStringLiteral("Görevlere Ekle"),
                               PromptButtons::OkCancel, PromptIcon::Information, std::nullopt),
                      "Görevlere Ekle", PromptAnswer::Ok);
    child<QPushButton>(w, "kaydet1")->click();
    VERIFY_PROMPTS(f.prompter);
    const QString saved = f.taskFileLines().last();
    // The saved 14:04 task has no mark while task 77 at the same minute has one; the text without
    // the mark is a prefix of the other and so sorts first.
    QCOMPARE(visibleEntries(w), QStringList({"04.12.2026 - 14:30 (Geçmiş !)", "05.12.2026 - 14:04",
                                             "05.12.2026 - 14:04 (Geçmiş !)", "05.12.2026 - 14:30",
                                             "05.12.2026 - 14:30", "05.12.2026 - 14:30"}));
    // Equal display entries are ordered by their records; the entry without
    // the mark comes before the one with it, whatever their numbers.
    QCOMPARE(hiddenEntries(w),
             QStringList({"04.12.20261430900", saved, "05.12.2026140477", "05.12.20261430300",
                          "05.12.2026143040", "05.12.202614305"}));
    // Removing from the middle keeps every pair together.
    w.tasks().removeAt(2);
    // Position 2 held task 77; the 14:30 task 300 moves up in both lists together.
    QCOMPARE(visibleEntries(w).at(2), QStringLiteral("05.12.2026 - 14:30"));
    QCOMPARE(hiddenEntries(w).at(2), QStringLiteral("05.12.20261430300"));
}

void tst_PendingList::deleteFlow_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("Yes") << true;
    QTest::newRow("No") << false;
}

void tst_PendingList::deleteFlow() {
    QFETCH(bool, yes);
    ProgramFixture f;
    MainWindow& w = startWithTasks(f, kThreeTasks);
    auto* rich1 = child<NoteBox>(w, "Rich1");
    w.selectTask(1);
    QCOMPARE(rich1->noteText(), QStringLiteral("Not 301"));
    f.prompter.expect(deleteQuestion("07.12.2026 - 09:30"), "Görev Sil",
                      yes ? PromptAnswer::Yes : PromptAnswer::No);
    // The focus goes to the save button first, so the check below shows that the delete handling
    // moves it to the note box.
    child<QPushButton>(w, "kaydet1")->setFocus();
    // The question names the display text of the selected entry.
    child<QPushButton>(w, "sil1")->click();
    VERIFY_PROMPTS(f.prompter);
    if (yes) {
        QCOMPARE(visibleEntries(w), QStringList({"06.12.2026 - 10:00", "08.12.2026 - 08:00"}));
        QCOMPARE(hiddenEntries(w), QStringList({"06.12.20261000302", "08.12.20260800303"}));
        // The file is written again in list order.
        QCOMPARE(f.taskFileLines(), QStringList({"06.12.20261000302", "08.12.20260800303"}));
        // Yes removes the task's note file along with its line.
        QVERIFY(!QFile::exists(f.dataFolder() + "301"));
        QCOMPARE(child<QLabel>(w, "Label7")->text(), QStringLiteral("2 görev kayıtlı."));
    } else {
        QCOMPARE(w.tasks().count(), 3);
        QCOMPARE(f.taskFileLines(), kThreeTasks);
        QVERIFY(QFile::exists(f.dataFolder() + "301"));
        QCOMPARE(child<QLabel>(w, "Label7")->text(), QStringLiteral("3 görev kayıtlı."));
    }
    // On Yes and on No alike.
    QCOMPARE(w.selectedTaskPosition(), -1);
    // Yes or No, the selection is cleared and the box emptied.
    QCOMPARE(rich1->noteText(), QString());
    QCOMPARE(w.focusWidget(), rich1);
    // Only the deleted task's note file is touched.
    QVERIFY(QFile::exists(f.dataFolder() + "302"));
    QVERIFY(QFile::exists(f.dataFolder() + "303"));
    QCOMPARE(w.applicationTitle().current(), QStringLiteral("Velmorıcı"));
}

void tst_PendingList::deleteWithNothingSelected() {
    ProgramFixture f;
    MainWindow& w = startWithTasks(f, kThreeTasks);
    auto* rich1 = child<NoteBox>(w, "Rich1");
    // Typed text must survive a delete attempt with nothing selected.
    rich1->setNoteText("yazılıyor");
    // This box gives no title of its own and is answered under "Uyarı".
    f.prompter.expect(okBox("Önce bekleyen bir görev seçmelisiniz..."), "Uyarı", PromptAnswer::Ok);
    child<QPushButton>(w, "kaydet1")->setFocus();
    child<QPushButton>(w, "sil1")->click();
    VERIFY_PROMPTS(f.prompter);
    QCOMPARE(w.focusWidget(), rich1);
    QCOMPARE(rich1->noteText(), QStringLiteral("yazılıyor"));
    QCOMPARE(w.tasks().count(), 3);
    QCOMPARE(f.taskFileLines(), kThreeTasks);
    QCOMPARE(child<QLabel>(w, "Label7")->text(), QStringLiteral("3 görev kayıtlı."));
    // Unlike in the other tests, the application title has changed here: the box before it gave no
    // title of its own.
    QCOMPARE(w.applicationTitle().current(), QStringLiteral("Velmorici"));
    // Every later box without a title of its own shows the new title: the
    // deletion question has its own and is not affected.
    w.selectTask(0);
    // The deletion question gives its own title, so the changed application title does not reach
    // it.
    f.prompter.expect(deleteQuestion("06.12.2026 - 10:00"), "Görev Sil", PromptAnswer::No);
    child<QPushButton>(w, "sil1")->click();
    VERIFY_PROMPTS(f.prompter);
}

void tst_PendingList::deletingTheOnlyTask() {
    ProgramFixture f;
    MainWindow& w = startWithTasks(f, {"06.12.20261000302"});
    w.selectTask(0);
    f.prompter.expect(deleteQuestion("06.12.2026 - 10:00"), "Görev Sil", PromptAnswer::Yes);
    child<QPushButton>(w, "sil1")->click();
    VERIFY_PROMPTS(f.prompter);
    QCOMPARE(w.tasks().count(), 0);
    // Deleting the last task leaves an empty task file in place rather than removing it.
    QVERIFY(QFile::exists(f.dataFolder() + "zamanlar.000"));
    QCOMPARE(f.fileBytes("zamanlar.000"), QByteArray());
    QVERIFY(!QFile::exists(f.dataFolder() + "302"));
    // With no tasks, the caption switches to its no-task form instead of a count of zero.
    QCOMPARE(child<QLabel>(w, "Label7")->text(), QStringLiteral("Görev kaydı yapılmadı."));
}

void tst_PendingList::deleteIgnoresFileErrors() {
    ProgramFixture f;
    MainWindow& w = startWithTasks(f, kThreeTasks);
    w.selectTask(2);
    // The note is already gone and the task file cannot be written.
    QVERIFY(QFile::remove(f.dataFolder() + "303"));
    QVERIFY(QFile::remove(f.dataFolder() + "zamanlar.000"));
    // A folder at the task file name makes the rewrite fail.
    QVERIFY(QDir().mkdir(f.dataFolder() + "zamanlar.000"));
    f.prompter.expect(deleteQuestion("08.12.2026 - 08:00"), "Görev Sil", PromptAnswer::Yes);
    child<QPushButton>(w, "sil1")->click();
    VERIFY_PROMPTS(f.prompter);
    // Nothing is reported, and the lists keep their new state.
    QCOMPARE(hiddenEntries(w), QStringList({"06.12.20261000302", "07.12.20260930301"}));
    QCOMPARE(child<QLabel>(w, "Label7")->text(), QStringLiteral("2 görev kayıtlı."));
    QCOMPARE(w.selectedTaskPosition(), -1);
    QCOMPARE(child<NoteBox>(w, "Rich1")->noteText(), QString());
}

void tst_PendingList::countCaptionForms_data() {
    QTest::addColumn<QStringList>("tasks");
    QTest::addColumn<QString>("atStart");
    QTest::addColumn<QString>("waiting");
    QTest::addColumn<QString>("afterSave");
    QTest::addColumn<QString>("afterDelete");
    // Each row gives the caption at start, after writeCountWaiting, after a save, and after
    // deleting the saved task; the rows start with no tasks and with two.
    QTest::newRow("none") << QStringList() << "Görev kaydı yapılmadı."
                          << "0 Görev bekliyor"
                          << "1 görev kayıtlı."
                          << "Görev kaydı yapılmadı.";
    QTest::newRow("two") << kThreeTasks.mid(0, 2) << "2 görev kayıtlı."
                         << "2 Görev bekliyor"
                         << "3 görev kayıtlı."
                         << "2 görev kayıtlı.";
}

void tst_PendingList::countCaptionForms() {
    QFETCH(QStringList, tasks);
    QFETCH(QString, atStart);
    QFETCH(QString, waiting);
    QFETCH(QString, afterSave);
    QFETCH(QString, afterDelete);
    ProgramFixture f;
    MainWindow& w = startWithTasks(f, tasks);
    auto* label7 = child<QLabel>(w, "Label7");
    QCOMPARE(label7->text(), atStart);
    // The reminder windows and rescheduling write the second form.
    w.pendingTasks().writeCountWaiting();
    QCOMPARE(label7->text(), waiting);
    // Saving and deleting write the first form again.
    child<MonthCalendar>(w, "goster1")->setSelectedDate(QDate(2026, 12, 9));
    child<NoteBox>(w, "Rich1")->setNoteText("yeni");
    f.prompter.expect(question("Emin misiniz ?", QStringLiteral("Görevlere Ekle"),
                               PromptButtons::OkCancel, PromptIcon::Information, std::nullopt),
                      "Görevlere Ekle", PromptAnswer::Ok);
    child<QPushButton>(w, "kaydet1")->click();
    QCOMPARE(label7->text(), afterSave);
    // The waiting form is written again, so that the first form seen afterwards comes from the
    // delete and not from the save.
    w.pendingTasks().writeCountWaiting();
    // The new 09.12 task sorts after the 06.12 and 07.12 tasks, so the last position holds the
    // task just saved.
    w.selectTask(w.tasks().count() - 1);
    // The expected question uses the display text the list holds for that entry.
    f.prompter.expect(deleteQuestion(w.tasks().display(w.tasks().count() - 1)), "Görev Sil",
                      PromptAnswer::Yes);
    child<QPushButton>(w, "sil1")->click();
    VERIFY_PROMPTS(f.prompter);
    QCOMPARE(label7->text(), afterDelete);
}

// A full application object is created, which the window and its widgets need.
QTEST_MAIN(tst_PendingList)
#include "tst_pendinglist.moc"
