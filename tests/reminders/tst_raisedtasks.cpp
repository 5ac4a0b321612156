// What a raised task does to the user's work: the draft in the composer's
// note box, a task whose reminder or rescheduling window is still open when
// the program ends, closing the rescheduling window from outside, a new
// moment already gone, a note that could not be read, and a data folder
// typed but not saved.
#include "core/store/codepage.h"
#include "core/store/taskrecord.h"
#include "findchild.h"
#include "fixture.h"
#include "reminderhelpers.h"
#include "ui/common/notebox.h"
#include "ui/reminders/reminderclock.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

Q_DECLARE_METATYPE(PromptAnswer)

class tst_RaisedTasks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void reminderLeavesTheDraftAlone_data();
    void reminderLeavesTheDraftAlone();
    void raisedTaskOutlivesTheProgram_data();
    void raisedTaskOutlivesTheProgram();
    void answeredTaskDoesNotComeBack_data();
    void answeredTaskDoesNotComeBack();
    void closingTheReschedulingWindowAsks_data();
    void closingTheReschedulingWindowAsks();
    void momentGoneByAsksAtConfirmation_data();
    void momentGoneByAsksAtConfirmation();
    void unreadableNoteIsNotOverwritten_data();
    void unreadableNoteIsNotOverwritten();
    void typedFolderIsNoFolderInUse();
};

namespace {

const QDate kToday(2026, 12, 5);

QDateTime at(int hour, int minute, int second) {
    return QDateTime(kToday, QTime(hour, minute, second));
}

// Starts the program with one task due at 14:05 and its note, the clock at
// 14:04:55; the timers are left to the test.
MainWindow& startWithDueTask(ProgramFixture& f, const QString& note = QStringLiteral("not 815")) {
    f.storeDataFolder();
    f.writeTaskFile({"05.12.20261405815", "06.12.20261000816"});
    if (!note.isNull())
        f.writeNote("815", note);
    f.writeNote("816", "not 816");
    MainWindow& w = f.start();
    child<QTimer>(w, "Timer1")->stop();
    child<QTimer>(w, "Timer2")->stop();
    return w;
}

ReminderWindow* raise(ProgramFixture& f) {
    f.clock.set(at(14, 5, 5));
    f.window().reminderClock().checkDueTasks();
    return openReminders().value(0);
}

RescheduleWindow* handOver(ReminderWindow* reminder) {
    child<QPushButton>(reminder, "Command2")->click();
    return openRescheduleWindows().value(0);
}

// Ends the program as the tray menu, the session or a crash does (its
// windows go without being answered) and starts it again on the same files.
MainWindow& restart(ProgramFixture& f, const QDateTime& now) {
    f.main.reset();
    closeReminderWindows();
    f.clock.set(now);
    f.singleInstance = std::make_unique<SingleInstance>(f.root() + "/velmorici.lock");
    f.services = std::make_unique<Services>(
        Services{f.clock, f.prompter, *f.settings, *f.autostart, f.tones, *f.singleInstance,
                 f.commandLine, programPathOf(f.programFolder() + "/velmorici"),
                 [] { return true; }, [&f](int code) { f.endedWith.append(code); }});
    return f.start();
}

} // namespace

void tst_RaisedTasks::cleanup() {
    closeReminderWindows();
}

void tst_RaisedTasks::reminderLeavesTheDraftAlone_data() {
    QTest::addColumn<QString>("inBox");   // the note box before the reminder
    QTest::addColumn<QString>("answer");  // "sil" or "confirm"
    QTest::addColumn<QString>("shown");   // the note box while the reminder is up
    QTest::addColumn<QString>("afterIt"); // and after the answer
    QTest::newRow("a draft, deleted") << "yarım kalan not"
                                      << "sil"
                                      << "yarım kalan not"
                                      << "yarım kalan not";
    QTest::newRow("a draft, rescheduled") << "yarım kalan not"
                                          << "confirm"
                                          << "yarım kalan not"
                                          << "yarım kalan not";
    QTest::newRow("empty box, deleted") << ""
                                        << "sil"
                                        << "not 815"
                                        << "";
    QTest::newRow("empty box, rescheduled") << ""
                                            << "confirm"
                                            << "not 815"
                                            << "";
}

void tst_RaisedTasks::reminderLeavesTheDraftAlone() {
    QFETCH(QString, inBox);
    QFETCH(QString, answer);
    QFETCH(QString, shown);
    QFETCH(QString, afterIt);
    ProgramFixture f(at(14, 4, 55));
    MainWindow& w = startWithDueTask(f);
    auto* rich1 = child<NoteBox>(w, "Rich1");
    rich1->setNoteText(inBox);

    ReminderWindow* reminder = raise(f);
    QVERIFY(reminder);
    QCOMPARE(child<NoteBox>(reminder, "Text1")->noteText(), QStringLiteral("not 815"));
    QCOMPARE(rich1->noteText(), shown);
    if (answer == "sil") {
        child<QPushButton>(reminder, "Command1")->click();
    } else {
        RescheduleWindow* form = handOver(reminder);
        QVERIFY(form);
        child<QComboBox>(form, "Combo1")->setCurrentIndex(18);
        QVERIFY(form->confirmChange());
    }
    QCOMPARE(rich1->noteText(), afterIt);
    VERIFY_PROMPTS(f.prompter);
}

void tst_RaisedTasks::raisedTaskOutlivesTheProgram_data() {
    QTest::addColumn<bool>("rescheduling");
    QTest::newRow("reminder open") << false;
    QTest::newRow("rescheduling window open") << true;
}

void tst_RaisedTasks::raisedTaskOutlivesTheProgram() {
    QFETCH(bool, rescheduling);
    ProgramFixture f(at(14, 4, 55));
    MainWindow& w = startWithDueTask(f);
    ReminderWindow* reminder = raise(f);
    QVERIFY(reminder);
    if (rescheduling) {
        RescheduleWindow* form = handOver(reminder);
        QVERIFY(form);
        child<NoteBox>(form, "Rich2")->setNoteText("değişmekte olan not");
    }
    // While the program runs the task is raised once: neither the next
    // rebuild nor a later tick of its minute brings it back.
    QCOMPARE(f.taskFileLines(), QStringList{"06.12.20261000816"});
    w.reminderClock().rebuildLists();
    f.clock.set(at(14, 5, 35));
    w.reminderClock().checkDueTasks();
    QCOMPARE(hiddenEntries(w), QStringList{"06.12.20261000816"});
    QCOMPARE(openReminders().size(), rescheduling ? 0 : 1);

    // The program ends with the window open; at the next start the task is
    // pending again as it was, past by now, and the warning comes up.
    MainWindow& again = restart(f, at(14, 20, 0));
    QVERIFY(f.endedWith.isEmpty());
    QCOMPARE(f.taskFileLines(), QStringList({"06.12.20261000816", "05.12.20261405815"}));
    QCOMPARE(visibleEntries(again),
             QStringList({"05.12.2026 - 14:05 (Geçmiş !)", "06.12.2026 - 10:00"}));
    QCOMPARE(f.fileBytes("815"), QByteArray("not 815\r\n"));
    QVERIFY(again.startupNotice());
    QVERIFY(!QFile::exists(f.dataFolder() + "zamanlar.bek"));

    // A further start finds it once, not twice.
    restart(f, at(14, 30, 0));
    QCOMPARE(f.taskFileLines(), QStringList({"06.12.20261000816", "05.12.20261405815"}));
    VERIFY_PROMPTS(f.prompter);
}

void tst_RaisedTasks::answeredTaskDoesNotComeBack_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("linesAfterRestart");
    QTest::newRow("deleted") << "sil" << QStringList{"06.12.20261000816"};
    QTest::newRow("rescheduled") << "confirm"
                                 << QStringList({"06.12.20261000816", "05.12.20261805815"});
}

void tst_RaisedTasks::answeredTaskDoesNotComeBack() {
    QFETCH(QString, answer);
    QFETCH(QStringList, linesAfterRestart);
    ProgramFixture f(at(14, 4, 55));
    startWithDueTask(f);
    ReminderWindow* reminder = raise(f);
    QVERIFY(reminder);
    if (answer == "sil") {
        child<QPushButton>(reminder, "Command1")->click();
    } else {
        RescheduleWindow* form = handOver(reminder);
        QVERIFY(form);
        child<QComboBox>(form, "Combo1")->setCurrentIndex(18);
        QVERIFY(form->confirmChange());
    }
    restart(f, at(14, 20, 0));
    QCOMPARE(f.taskFileLines(), linesAfterRestart);
    VERIFY_PROMPTS(f.prompter);
}

void tst_RaisedTasks::closingTheReschedulingWindowAsks_data() {
    QTest::addColumn<PromptAnswer>("answer");
    QTest::newRow("Hayır keeps it open") << PromptAnswer::No;
    QTest::newRow("Evet lets the task go") << PromptAnswer::Yes;
}

void tst_RaisedTasks::closingTheReschedulingWindowAsks() {
    QFETCH(PromptAnswer, answer);
    ProgramFixture f(at(14, 4, 55));
    MainWindow& w = startWithDueTask(f);
    RescheduleWindow* form = handOver(raise(f));
    QVERIFY(form);
    // The window manager's close (Alt+F4) of the window without a title bar.
    f.prompter.expect(question("Not : Tamamlanmayan işlem silinecektir.\r05.12.2026 - 14:05 "
                               "tarihli görev silinsin mi?",
                               QStringLiteral("Görev değişikliği"), PromptButtons::YesNo,
                               PromptIcon::Exclamation, PromptAnswer::No),
                      "Görev değişikliği", answer);
    const bool closed = form->close();
    VERIFY_PROMPTS(f.prompter);
    QCOMPARE(closed, answer == PromptAnswer::Yes);
    if (answer == PromptAnswer::No) {
        QVERIFY(form->isVisible());
        f.prompter.expect(pastMomentQuestion("05.12.2026 ve 14:05"), "Emin misiniz?",
                          PromptAnswer::Yes);
        QVERIFY(form->confirmChange());
        QCOMPARE(f.taskFileLines(), QStringList({"06.12.20261000816", "05.12.20261405815"}));
        return;
    }
    QVERIFY(openRescheduleWindows().isEmpty());
    QCOMPARE(hiddenEntries(w), QStringList{"06.12.20261000816"});
    // Let go on purpose, it stays gone at the next start; its note stays.
    restart(f, at(14, 20, 0));
    QCOMPARE(f.taskFileLines(), QStringList{"06.12.20261000816"});
    QVERIFY(QFile::exists(f.dataFolder() + "815"));
    VERIFY_PROMPTS(f.prompter);
}

void tst_RaisedTasks::momentGoneByAsksAtConfirmation_data() {
    QTest::addColumn<int>("hour");
    QTest::addColumn<QDateTime>("confirmedAt");
    QTest::addColumn<QString>("moment"); // empty: no question
    QTest::addColumn<PromptAnswer>("answer");
    QTest::newRow("an hour gone today, Yes")
        << 3 << at(14, 5, 30) << "05.12.2026 ve 03:05" << PromptAnswer::Yes;
    QTest::newRow("an hour gone today, No")
        << 3 << at(14, 5, 30) << "05.12.2026 ve 03:05" << PromptAnswer::No;
    QTest::newRow("the minute it was opened, confirmed later")
        << 14 << at(14, 9, 0) << "05.12.2026 ve 14:05" << PromptAnswer::Yes;
    // Put back on the current minute, it would come up again at the next check.
    QTest::newRow("the current minute")
        << 14 << at(14, 5, 40) << "05.12.2026 ve 14:05" << PromptAnswer::Yes;
    QTest::newRow("the next minute") << 14 << at(14, 4, 40) << "" << PromptAnswer::Yes;
}

void tst_RaisedTasks::momentGoneByAsksAtConfirmation() {
    QFETCH(int, hour);
    QFETCH(QDateTime, confirmedAt);
    QFETCH(QString, moment);
    QFETCH(PromptAnswer, answer);
    ProgramFixture f(at(14, 4, 55));
    startWithDueTask(f);
    RescheduleWindow* form = handOver(raise(f));
    QVERIFY(form);
    child<QComboBox>(form, "Combo1")->setCurrentIndex(hour);
    f.clock.set(confirmedAt);
    if (!moment.isEmpty())
        f.prompter.expect(pastMomentQuestion(moment), "Emin misiniz?", answer);
    const bool confirmed = form->confirmChange();
    VERIFY_PROMPTS(f.prompter);
    QCOMPARE(confirmed, answer == PromptAnswer::Yes);
    QCOMPARE(form->isVisible(), !confirmed);
    const QString record =
        QStringLiteral("05.12.2026%1").arg(hour, 2, 10, QLatin1Char('0')) + QStringLiteral("05815");
    QCOMPARE(f.taskFileLines(), confirmed ? QStringList({"06.12.20261000816", record})
                                          : QStringList{"06.12.20261000816"});
}

void tst_RaisedTasks::unreadableNoteIsNotOverwritten_data() {
    QTest::addColumn<QString>("edited"); // empty: the box is left as it came
    QTest::addColumn<QByteArray>("noteFileAfter");
    QTest::newRow("left alone") << "" << QByteArray("asıl not\r\n");
    QTest::newRow("written anew") << "yeni not" << QByteArray("yeni not\r\n");
}

void tst_RaisedTasks::unreadableNoteIsNotOverwritten() {
    QFETCH(QString, edited);
    QFETCH(QByteArray, noteFileAfter);
    ProgramFixture f(at(14, 4, 55));
    // The note cannot be read at the minute (its folder was away for a
    // moment); by the confirmation it is there again.
    startWithDueTask(f, QString());
    ReminderWindow* reminder = raise(f);
    QVERIFY(reminder);
    QCOMPARE(child<NoteBox>(reminder, "Text1")->noteText(), ReminderClock::unreadableNoteText());
    f.writeNote("815", "asıl not");
    RescheduleWindow* form = handOver(reminder);
    QVERIFY(form);
    QCOMPARE(child<NoteBox>(form, "Rich2")->noteText(), ReminderClock::unreadableNoteText());
    if (!edited.isEmpty())
        child<NoteBox>(form, "Rich2")->setNoteText(edited);
    child<QComboBox>(form, "Combo1")->setCurrentIndex(18);
    QVERIFY(form->confirmChange());
    QCOMPARE(f.fileBytes("815"), encode1254(QString::fromUtf8(noteFileAfter)));
    QCOMPARE(f.taskFileLines(), QStringList({"06.12.20261000816", "05.12.20261805815"}));
    VERIFY_PROMPTS(f.prompter);
}

void tst_RaisedTasks::typedFolderIsNoFolderInUse() {
    // Settings mode: a data folder typed into the box and not saved.
    ProgramFixture f(at(14, 4, 55), QStringLiteral("ayarla"));
    MainWindow& w = startWithDueTask(f);
    const QString typed = f.root() + "/typed/";
    child<QLineEdit>(w, "veriyolu")->setText(typed);

    ReminderWindow* reminder = raise(f);
    QVERIFY(reminder);
    QCOMPARE(w.store().folder(), f.dataFolder());
    RescheduleWindow* form = handOver(reminder);
    QVERIFY(form);
    QCOMPARE(w.store().folder(), f.dataFolder());
    child<QComboBox>(form, "Combo1")->setCurrentIndex(18);
    QVERIFY(form->confirmChange());
    QCOMPARE(f.taskFileLines(), QStringList({"06.12.20261000816", "05.12.20261805815"}));
    QVERIFY(!QFile::exists(typed));

    // The next rebuild reads the folder in use and the program goes on.
    w.reminderClock().rebuildLists();
    QVERIFY(f.endedWith.isEmpty());
    QCOMPARE(w.tasks().count(), 2);
    QCOMPARE(child<QLineEdit>(w, "veriyolu")->text(), typed);
    VERIFY_PROMPTS(f.prompter);
}

QTEST_MAIN(tst_RaisedTasks)
#include "tst_raisedtasks.moc"
