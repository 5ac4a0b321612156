// Repeating tasks through the windows: the box "Tekrar" of the composer and
// the edit form, the next occurrence added when a repeating task is raised
// or deleted, the list's mark, and a damaged side file.
#include "../reminders/reminderhelpers.h"
#include "core/store/codepage.h"
#include "core/store/taskrecord.h"
#include "findchild.h"
#include "fixture.h"
#include "ui/common/monthcalendar.h"
#include "ui/common/notebox.h"
#include "ui/mainwindow/pendingtaskspanel.h"
#include "ui/mainwindow/repeatmarkdelegate.h"
#include "ui/mainwindow/traypresence.h"
#include "ui/reminders/reminderclock.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTest>

// Qt Test runs the private slots below as test functions in the order they are declared, and calls
// cleanup() after each one and after each data row.
class tst_Repeating : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Closes every reminder window left open, so that openReminders() in the next test or row sees
    // only the windows that test raised.
    void cleanup();
    void composerSavesTheRuleBeside_data();
    void composerSavesTheRuleBeside();
    void raisedTaskComesBack_data();
    void raisedTaskComesBack();
    void raisedTaskPutBackRepeatsOnce_data();
    void raisedTaskPutBackRepeatsOnce();
    void silAndSnoozeAfterTheRaise();
    void silPassesOnARepeatNotYetPassedOn();
    void deletingFromTheListAsks_data();
    void deletingFromTheListAsks();
    void editFormSetsAndStopsTheRule();
    void damagedSideFileIsReportedOnceAndIgnored();
};

namespace {

// Returns the raw bytes of the side file. Expected values are passed through encode1254 before
// comparing, because the file holds codepage 1254 bytes and not QString text.
QByteArray sideFile(ProgramFixture& f) {
    return f.fileBytes("zamanlar.tkr");
}

// Writes the text encoded in codepage 1254, the same encoding the program's side file is compared
// in. The QFile closes when it goes out of scope, before the program is started.
void writeSideFile(ProgramFixture& f, const QString& text) {
    QFile file(f.dataFolder() + "zamanlar.tkr");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(encode1254(text));
}

// Every file is written before f.start(), so the program reads the tasks, notes and rules at its
// start. Each note reads "not " plus its task's number, so a copied note can be traced to the task
// it came from.
MainWindow& startWith(ProgramFixture& f, const QStringList& records, const QString& rules) {
    f.storeDataFolder();
    f.writeTaskFile(records);
    // Records are 14 characters of date (dd.MM.yyyy) and time (HHmm), followed by the task number;
    // the tests read the number back with mid(14).
    for (const QString& r : records)
        f.writeNote(taskNumberOf(r), "not " + taskNumberOf(r));
    // With empty rules no side file is written at all, which the "Yok" row of the composer test
    // depends on when it checks that no file exists.
    if (!rules.isEmpty())
        writeSideFile(f, rules);
    return f.start();
}

// Returns the text the list's delegate would draw for a row, which carries the " ↻" mark.
// visibleEntries gives the model's own text without the mark. If the delegate is not a
// RepeatMarkDelegate, an empty string comes back and the comparison fails instead of crashing.
QString shownEntry(MainWindow& w, int position) {
    auto* list = child<QListView>(w, "List1");
    auto* delegate = qobject_cast<RepeatMarkDelegate*>(list->itemDelegate());
    return delegate ? delegate->textShown(list->model()->index(position, 0)) : QString();
}

// The first question asked on deleting from the list. Its default button is No.
Prompt deleteQuestion(const QString& entry) {
    return question(entry + " silinecek eminmisiniz?", "Görev Sil", PromptButtons::YesNo,
                    PromptIcon::Information, PromptAnswer::No);
}

// The second question, asked only when the task has a repeat rule. Answering No deletes only this
// occurrence.
Prompt stopQuestion(const QString& entry) {
    return question(entry + " her seferinde yinelenen bir görev.\r\nTekrarı da durdurulsun mu? "
                            "(Hayır: yalnızca bu kez silinir, görev bir sonraki zamanında yine "
                            "gelir.)",
                    "Görev Sil", PromptButtons::YesNo, PromptIcon::Information, PromptAnswer::No);
}

} // namespace

void tst_Repeating::cleanup() {
    closeReminderWindows();
}

// kind is the index into cmbtekrar, in the order repeatKindTexts gives. line is the rule text
// expected in the side file, and it is empty for "Yok", which writes no rule.
void tst_Repeating::composerSavesTheRuleBeside_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("line");
    QTest::newRow("Yok") << 0 << QString();
    QTest::newRow("Her gün") << 1 << "Her gün";
    QTest::newRow("Hafta içi her gün") << 2 << "Hafta içi her gün";
    QTest::newRow("Her hafta") << 3 << "Her hafta";
    QTest::newRow("Her ay") << 4 << "Her ay";
    QTest::newRow("Her yıl") << 5 << "Her yıl";
}

void tst_Repeating::composerSavesTheRuleBeside() {
    QFETCH(int, kind);
    QFETCH(QString, line);
    ProgramFixture f;
    MainWindow& w = startWith(f, {}, {});
    // The box offers six choices, "Yok" and the five repeat kinds.
    QCOMPARE(child<QComboBox>(w, "cmbtekrar")->count(), 6);
    child<MonthCalendar>(w, "goster1")->setSelectedDate(QDate(2027, 1, 31));
    // Index 8 of the hour box and index 15 of the minute box give 08:15, as the expected record
    // "31.01.20270815" shows.
    child<QComboBox>(w, "Combo1")->setCurrentIndex(8);
    child<QComboBox>(w, "Combo2")->setCurrentIndex(15);
    child<NoteBox>(w, "Rich1")->setNoteText(QStringLiteral("ilaç"));
    child<QComboBox>(w, "cmbtekrar")->setCurrentIndex(kind);
    // The expectation is registered before the click, because the confirmation appears during the
    // click. std::nullopt means the prompt has no default button.
    f.prompter.expect(question("Emin misiniz ?", "Görevlere Ekle", PromptButtons::OkCancel,
                               PromptIcon::Information, std::nullopt),
                      "Görevlere Ekle", PromptAnswer::Ok);
    child<QPushButton>(w, "kaydet1")->click();
    VERIFY_PROMPTS(f.prompter);
    // The task file keeps its layout; the rule lies beside it.
    const QStringList file = f.taskFileLines();
    QCOMPARE(file.size(), 1);
    // The date and time take the first 14 characters; the rest is the number the program gave the
    // new task.
    QCOMPARE(file[0].left(14), QStringLiteral("31.01.20270815"));
    const QString number = file[0].mid(14);
    if (line.isEmpty()) {
        // With no rule, no side file is created at all, and the entry shows no mark.
        QVERIFY(!QFile::exists(f.dataFolder() + "zamanlar.tkr"));
        QCOMPARE(shownEntry(w, 0), QStringLiteral("31.01.2027 - 08:15"));
    } else {
        // A side file line has the form number;rule text;anchor date;anchor time and ends with
        // CRLF, here anchored at the moment the task was saved.
        QCOMPARE(sideFile(f), encode1254(number + ";" + line + ";31.01.2027;08:15\r\n"));
        QCOMPARE(shownEntry(w, 0), QStringLiteral("31.01.2027 - 08:15 ↻"));
    }
    // The list's own entry has no mark; the box is back at "Yok".
    QCOMPARE(visibleEntries(w), QStringList{"31.01.2027 - 08:15"});
    // After saving, the box goes back to "Yok", so the next task does not take this one's rule by
    // mistake.
    QCOMPARE(child<QComboBox>(w, "cmbtekrar")->currentText(), QStringLiteral("Yok"));
}

// rule is the side-file text that follows "815;". due is when the task falls due. next is the
// first 14 characters of the record expected for the next occurrence. For example, the weekly
// anchor on Thursday 03.12.2026, raised on 31.12.2026, gives Thursday 07.01.2027. The monthly
// series raised on 28.02 goes back to the 31st in March, because its day comes from the anchor.
void tst_Repeating::raisedTaskComesBack_data() {
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QDateTime>("due");
    QTest::addColumn<QString>("next");
    QTest::newRow("daily") << "Her gün;05.12.2026;14:05"
                           << QDateTime(QDate(2026, 12, 5), QTime(14, 5)) << "06.12.20261405";
    QTest::newRow("weekdays, Friday")
        << "Hafta içi her gün;01.12.2026;07:30" << QDateTime(QDate(2026, 12, 4), QTime(7, 30))
        << "07.12.20260730";
    QTest::newRow("weekly, across the year")
        << "Her hafta;03.12.2026;14:00" << QDateTime(QDate(2026, 12, 31), QTime(14, 0))
        << "07.01.20271400";
    QTest::newRow("monthly, 31st")
        << "Her ay;31.01.2027;09:00" << QDateTime(QDate(2027, 1, 31), QTime(9, 0))
        << "28.02.20270900";
    QTest::newRow("monthly, back to the 31st")
        << "Her ay;31.01.2027;09:00" << QDateTime(QDate(2027, 2, 28), QTime(9, 0))
        << "31.03.20270900";
    QTest::newRow("yearly, 29 February")
        << "Her yıl;29.02.2028;08:00" << QDateTime(QDate(2028, 2, 29), QTime(8, 0))
        << "28.02.20290800";
}

void tst_Repeating::raisedTaskComesBack() {
    QFETCH(QString, rule);
    QFETCH(QDateTime, due);
    QFETCH(QString, next);
    // "815" is appended to the date and time, so the record has the same layout as the task file's
    // lines.
    const QString record = dateText(due.date()) + due.toString("HHmm") + "815";
    // The clock starts 10 seconds before the due moment, so nothing is raised while the program
    // starts.
    ProgramFixture f(due.addSecs(-10));
    // Task 816, due in 2030, has no rule and must stay untouched through the raise.
    MainWindow& w = startWith(f, {record, "01.01.20300000816"}, "815;" + rule + "\r\n");
    // Listed first, as it falls due first.
    QCOMPARE(shownEntry(w, 0), canonicalDisplay(record, false) + " ↻");
    // The clock is moved 5 seconds past due, and the check is called directly rather than waiting
    // for a timer.
    f.clock.set(due.addSecs(5));
    w.reminderClock().checkDueTasks();
    const QList<ReminderWindow*> reminders = openReminders();
    QCOMPARE(reminders.size(), 1);
    QCOMPARE(reminders[0]->task().numberText, QStringLiteral("815"));
    // The next occurrence is pending under a number of its own, with a copy
    // of the note and the rule; the raised task left the task file.
    const QStringList file = f.taskFileLines();
    QCOMPARE(file.size(), 2);
    QVERIFY(file.contains("01.01.20300000816"));
    QString added;
    // The new number is not known ahead of time, so the added line is found by its expected
    // date-and-time prefix. On failure, QVERIFY2 prints the whole file.
    for (const QString& line : file)
        if (line.startsWith(next))
            added = line;
    QVERIFY2(!added.isEmpty(), qPrintable(file.join(' ')));
    const QString number = added.mid(14);
    QVERIFY(number != "815" && number != "816");
    QCOMPARE(f.fileBytes(number), QByteArray("not 815\r\n"));
    // The rule moves to the new number, with its anchor unchanged, and 815's own line is gone.
    QCOMPARE(sideFile(f), encode1254(number + ";" + rule + "\r\n"));
    QCOMPARE(w.tasks().count(), 2);
    // The test takes the order of records() as the list's row order. With exactly two tasks, 1 -
    // position is the other row.
    const int position = w.tasks().records().indexOf(added);
    QCOMPARE(shownEntry(w, position), canonicalDisplay(added, false) + " ↻");
    QCOMPARE(shownEntry(w, 1 - position), QStringLiteral("01.01.2030 - 00:00"));
    // The next rebuild reads the same.
    w.reminderClock().rebuildLists();
    QCOMPARE(w.tasks().count(), 2);
    QVERIFY(w.tasks().records().contains(added));
    VERIFY_PROMPTS(f.prompter);
}

void tst_Repeating::raisedTaskPutBackRepeatsOnce_data() {
    // taskFile is the task file found at restart. sideFileAfter is the side file the program is
    // expected to leave after starting.
    QTest::addColumn<QStringList>("taskFile");
    QTest::addColumn<QString>("sideFileAfter");
    // The program ended with the reminder of 815 open. Its rule went on to
    // its next occurrence 900; the raised number's own line was still
    // there (the program ended before it was taken out).
    QTest::newRow("after the task file was written")
        << QStringList{"06.12.20261405900"} << "900;Her gün;05.12.2026;14:05\r\n";
    // Ended before the task file was written: 815 is still listed and keeps
    // the series; 900 was never listed.
    QTest::newRow("before the task file was written")
        << QStringList{"05.12.20261405815"} << "815;Her gün;05.12.2026;14:05\r\n";
}

void tst_Repeating::raisedTaskPutBackRepeatsOnce() {
    QFETCH(QStringList, taskFile);
    QFETCH(QString, sideFileAfter);
    // The restart happens at 14:20, after the 14:05 occurrence had already been raised.
    ProgramFixture f(QDateTime(QDate(2026, 12, 5), QTime(14, 20)));
    f.storeDataFolder();
    f.writeTaskFile(taskFile);
    f.writeNote("815", "ilaç");
    f.writeNote("900", "ilaç");
    writeSideFile(f, "815;Her gün;05.12.2026;14:05\r\n900;Her gün;05.12.2026;14:05\r\n");
    // zamanlar.bek holds the raised record 815 as it stood while its reminder was open. The checks
    // below show that the program puts it back on the list at start.
    QFile held(f.dataFolder() + "zamanlar.bek");
    QVERIFY(held.open(QIODevice::WriteOnly));
    held.write("05.12.20261405815\r\n");
    held.close();
    MainWindow& w = f.start();
    // 815 is pending again, once, and only one task holds the series.
    QVERIFY(w.tasks().records().contains("05.12.20261405815"));
    // 815 is always listed. 900 is counted only in the row where it had reached the task file.
    QCOMPARE(w.tasks().count(), 1 + (taskFile.contains("06.12.20261405900") ? 1 : 0));
    QCOMPARE(sideFile(f), encode1254(sideFileAfter));
    QCOMPARE(w.context().repeats().count(), 1);
    VERIFY_PROMPTS(f.prompter);
}

// Two tasks fall due in the same minute: 815 repeats daily and 816 weekly. Each is raised, then
// handled by a different button.
void tst_Repeating::silAndSnoozeAfterTheRaise() {
    const QDateTime due(QDate(2026, 12, 5), QTime(14, 5));
    ProgramFixture f(due.addSecs(-10));
    MainWindow& w = startWith(f, {"05.12.20261405815", "05.12.20261405816"},
                              "815;Her gün;05.12.2026;14:05\r\n816;Her hafta;05.12.2026;14:05\r\n");
    f.clock.set(due.addSecs(5));
    // Each check raises one reminder here, so a second check 15 seconds later is needed for the
    // second window.
    w.reminderClock().checkDueTasks();
    f.clock.set(due.addSecs(20));
    w.reminderClock().checkDueTasks();
    const QList<ReminderWindow*> reminders = openReminders();
    QCOMPARE(reminders.size(), 2);
    // Both raised tasks have left the task file, and their two next occurrences have taken their
    // places.
    QCOMPARE(f.taskFileLines().size(), 2);
    // "&Sil" deletes the raised occurrence only; the series goes on.
    child<QPushButton>(reminders[0], "Command1")->click();
    // Only the raised occurrence's note is removed. The series continues under its new number.
    QVERIFY(!QFile::exists(f.dataFolder() + "815"));
    // A postponed occurrence comes back once, without a rule of its own.
    child<QPushButton>(reminders[1], "Command2")->click();
    RescheduleWindow* form = openRescheduleWindows().value(0);
    QVERIFY(form);
    // The postponed copy lands ten minutes after 14:05, at 14:15, as the record checked below
    // shows.
    child<QPushButton>(form, "ertele10")->click();
    const QStringList file = f.taskFileLines();
    QCOMPARE(file.size(), 3);
    QVERIFY(file.contains("05.12.20261415816"));
    // Neither raised number keeps a rule line. The two remaining lines belong to the two next
    // occurrences, and the postponed copy adds none.
    QVERIFY(!sideFile(f).contains("816;"));
    QVERIFY(!sideFile(f).contains("815;"));
    QCOMPARE(sideFile(f).count("\r\n"), 2);
    VERIFY_PROMPTS(f.prompter);
}

// The task had no rule when it was raised, so no next occurrence was made at that time. The rule
// appears later, and pressing Sil must then create the next occurrence itself.
void tst_Repeating::silPassesOnARepeatNotYetPassedOn() {
    const QDateTime due(QDate(2026, 12, 5), QTime(14, 5));
    ProgramFixture f(due.addSecs(-10));
    MainWindow& w = startWith(f, {"05.12.20261405815"}, {});
    f.clock.set(due.addSecs(5));
    w.reminderClock().checkDueTasks();
    ReminderWindow* reminder = openReminders().value(0);
    QVERIFY(reminder);
    // The rule reached the side file only after the raise (by hand, say).
    writeSideFile(f, "815;Her gün;05.12.2026;14:05\r\n");
    // The rebuild makes the program read the side file that was just written.
    w.reminderClock().rebuildLists();
    child<QPushButton>(reminder, "Command1")->click();
    const QStringList file = f.taskFileLines();
    // The raised task left the task file when it was raised, so the next occurrence is the only
    // line.
    QCOMPARE(file.size(), 1);
    QCOMPARE(file[0].left(14), QStringLiteral("06.12.20261405"));
    QCOMPARE(f.fileBytes(file[0].mid(14)), QByteArray("not 815\r\n"));
    QCOMPARE(sideFile(f), encode1254(file[0].mid(14) + ";Her gün;05.12.2026;14:05\r\n"));
    VERIFY_PROMPTS(f.prompter);
}

void tst_Repeating::deletingFromTheListAsks_data() {
    // stop is the answer to the second question: Yes ends the series, No deletes only this
    // occurrence.
    QTest::addColumn<PromptAnswer>("stop");
    QTest::newRow("stop the repeat") << PromptAnswer::Yes;
    QTest::newRow("this time only") << PromptAnswer::No;
}

void tst_Repeating::deletingFromTheListAsks() {
    QFETCH(PromptAnswer, stop);
    ProgramFixture f;
    MainWindow& w = startWith(f, {"07.12.20260930301", "06.12.20261000302"},
                              "301;Her hafta;07.12.2026;09:30\r\n");
    // Row 1 is 301 (07.12.2026) because the list is ordered by due time and 302 falls due on
    // 06.12.2026.
    w.selectTask(1);
    f.prompter.expect(deleteQuestion("07.12.2026 - 09:30"), "Görev Sil", PromptAnswer::Yes);
    f.prompter.expect(stopQuestion("07.12.2026 - 09:30"), "Görev Sil", stop);
    child<QPushButton>(w, "sil1")->click();
    VERIFY_PROMPTS(f.prompter);
    // Whatever the answer, the deleted occurrence's note is removed.
    QVERIFY(!QFile::exists(f.dataFolder() + "301"));
    QStringList file = f.taskFileLines();
    if (stop == PromptAnswer::Yes) {
        QCOMPARE(file, QStringList{"06.12.20261000302"});
        // Stopping the repeat leaves the side file with no bytes, because 301 held its only rule.
        QCOMPARE(sideFile(f), QByteArray());
    } else {
        QCOMPARE(file.size(), 2);
        file.removeAll("06.12.20261000302");
        // With No, the next weekly occurrence is 07.12.2026 plus 7 days, 14.12.2026 09:30, under a
        // new number that carries a copy of the note and the moved rule.
        QCOMPARE(file.value(0).left(14), QStringLiteral("14.12.20260930"));
        const QString number = file.value(0).mid(14);
        QCOMPARE(f.fileBytes(number), QByteArray("not 301\r\n"));
        QCOMPARE(sideFile(f), encode1254(number + ";Her hafta;07.12.2026;09:30\r\n"));
    }
    // The count label follows the task count after the deletion, in either row.
    QCOMPARE(child<QLabel>(w, "Label7")->text(),
             QString::number(w.tasks().count()) + " görev kayıtlı.");
    // A task that does not repeat is deleted without the second question.
    w.selectTask(0);
    f.prompter.expect(deleteQuestion("06.12.2026 - 10:00"), "Görev Sil", PromptAnswer::Yes);
    child<QPushButton>(w, "sil1")->click();
    VERIFY_PROMPTS(f.prompter);
}

void tst_Repeating::editFormSetsAndStopsTheRule() {
    ProgramFixture f;
    MainWindow& w =
        startWith(f, {"07.12.20260930301", "31.01.20270900302"}, "302;Her ay;31.01.2027;09:00\r\n");
    // A plain task becomes a weekly one from its own moment.
    w.selectTask(0);
    w.pendingTasks().editSelectedTask();
    RescheduleWindow* form = openRescheduleWindows().value(0);
    QVERIFY(form);
    QCOMPARE(child<QComboBox>(form, "cmbtekrar")->currentText(), QStringLiteral("Yok"));
    child<QComboBox>(form, "cmbtekrar")->setCurrentText(QStringLiteral("Her hafta"));
    QVERIFY(form->confirmChange());
    // The new rule is anchored at 301's own date and time, 07.12.2026 09:30, and 302's existing
    // line is kept unchanged.
    QCOMPARE(sideFile(f), encode1254(u"301;Her hafta;07.12.2026;09:30\r\n"
                                     u"302;Her ay;31.01.2027;09:00\r\n"));
    // The file keeps its other lines where they were; the edited one comes last.
    QCOMPARE(f.taskFileLines(), QStringList({"31.01.20270900302", "07.12.20260930301"}));

    // Only the note of the monthly one changes: its rule keeps its day.
    w.selectTask(1);
    w.pendingTasks().editSelectedTask();
    form = openRescheduleWindows().value(0);
    QVERIFY(form);
    QCOMPARE(child<QComboBox>(form, "cmbtekrar")->currentText(), QStringLiteral("Her ay"));
    // Only the note changes, so 302's rule keeps its anchor of 31.01.2027, and the note file holds
    // the new text.
    child<NoteBox>(form, "Rich2")->setNoteText(QStringLiteral("kira"));
    QVERIFY(form->confirmChange());
    QVERIFY(sideFile(f).contains("302;Her ay;31.01.2027;09:00"));
    QCOMPARE(f.fileBytes("302"), QByteArray("kira\r\n"));

    // "Yok" stops it.
    w.selectTask(1);
    w.pendingTasks().editSelectedTask();
    form = openRescheduleWindows().value(0);
    QVERIFY(form);
    child<QComboBox>(form, "cmbtekrar")->setCurrentText(QStringLiteral("Yok"));
    QVERIFY(form->confirmChange());
    QCOMPARE(sideFile(f), encode1254(u"301;Her hafta;07.12.2026;09:30\r\n"));
    // 302 was edited this time, so it moves to the end of the task file.
    QCOMPARE(f.taskFileLines(), QStringList({"07.12.20260930301", "31.01.20270900302"}));
    VERIFY_PROMPTS(f.prompter);
}

void tst_Repeating::damagedSideFileIsReportedOnceAndIgnored() {
    ProgramFixture f;
    f.storeDataFolder();
    const QStringList records = {"07.12.20260930301", "06.12.20261000302", "08.12.20261000303"};
    f.writeTaskFile(records);
    for (const QString& r : records)
        f.writeNote(taskNumberOf(r), "not");
    // 302 names "Her saat", which is not one of repeatKindTexts, and the next line is unreadable
    // as well. 303, which follows both, is valid.
    writeSideFile(f, "301;Her gün;07.12.2026;09:30\r\n302;Her saat;06.12.2026;10:00\r\n"
                     "\x01\x02garbage\r\n303;Her ay;08.12.2026;10:00\r\n");
    f.prompter.expect(okBox("Tekrar dosyasının (zamanlar.tkr) 2. satırı okunamadı:\r\n"
                            "302;Her saat;06.12.2026;10:00\r\n"
                            "Bu satır ve okunamayan başka satırlar yok sayıldı; görevlerin "
                            "kendisi olduğu gibi duruyor.",
                            QStringLiteral("Tekrar dosyası"), PromptIcon::Exclamation),
                      "Tekrar dosyası", PromptAnswer::Ok);
    MainWindow& w = f.start();
    VERIFY_PROMPTS(f.prompter);
    // Every task is listed; the readable rules hold.
    QCOMPARE(w.tasks().count(), 3);
    // Rules before and after the bad lines are still read, and 302 is left without a rule.
    QVERIFY(w.context().repeats().repeats("301"));
    QVERIFY(!w.context().repeats().repeats("302"));
    QVERIFY(w.context().repeats().repeats("303"));
    // Not again at the rebuilds.
    w.reminderClock().rebuildLists();
    w.reminderClock().rebuildLists();
    VERIFY_PROMPTS(f.prompter);
    // The task file is left exactly as written, in the same order.
    QCOMPARE(f.taskFileLines(), records);
}

// The widget classes included above make QTEST_MAIN create a QApplication, which the windows need.
QTEST_MAIN(tst_Repeating)
#include "tst_repeating.moc"
