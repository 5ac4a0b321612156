// The reminder clock in a whole program: the due check raising reminder
// windows, the beep sweep asked for, and the list rebuild with its failures.
// The clock is set by the test; no tick waits for real time.
#include "findchild.h"
#include "fixture.h"
#include "reminderhelpers.h"
#include "ui/common/monthcalendar.h"
#include "ui/common/notebox.h"
#include "ui/reminders/reminderclock.h"

#include <QAccessible>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimeZone>
#include <QTimer>
#include <algorithm>

// Each private slot is a test that QtTest runs in turn, and cleanup runs after every test
// function. A slot with a _data partner runs once per row of that partner's table, and the table's
// column names are the names QFETCH reads.
class tst_ReminderClock : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void dueTaskComesUpOnTop();
    void emptyListsStillWriteClockLabel();
    void neighboursComeUpInWindowsOfTheirOwn();
    // gaps_data builds the rows that gaps replays. Each row holds a start moment, a series of
    // ticks, the task file, the sorted Label2 texts expected and the records expected to stay in
    // the file.
    void gaps_data();
    void gaps();
    void lateReminderShowsItsOwnMoment();
    void wakingChecksAtOnce();
    void twentyTasksOfOneMinuteAtOneTick();
    void reminderCallsForAttention();
    void beepSweep_data();
    void beepSweep();
    void unreadableNoteStillComesUp();
    void unwritablePositionFileUsesHeldPosition();
    void rebuildMarksPastTasks();
    void rebuildWithNothingChangedChangesNothing();
    void rebuildListsLineThatIsNoDate();
    void rebuildOpenFailureEndsProgram_data();
    void rebuildOpenFailureEndsProgram();
};

namespace {

// This is the critical box's text when the rebuild cannot open the task file.
// rebuildOpenFailureEndsProgram expects it after the general error box, or alone when that test's
// row leaves the general message empty.
const QString kUnreachable = QStringLiteral(
    "Veri kaynağına erişilemiyor!\r\nLütfen veri kaynağının erişilebilir olduğunu kontrol "
    "ediniz.Programı yeniden başlatmanız gerekebilir !");

// Builds a local wall-clock moment in December 2026, on day 5 unless told otherwise. For example,
// at(14, 5, 15, 6) is 06.12.2026 14:05:15, the "a day" row's jump into the next day.
QDateTime at(int hour, int minute, int second, int day = 5) {
    return QDateTime(QDate(2026, 12, day), QTime(hour, minute, second));
}

// The zone is fixed so the spring transition is real whatever zone the machine is in. addSecs then
// counts real seconds across the hour that does not exist.
QDateTime berlin(int month, int day, int hour, int minute, int second) {
    return QDateTime(QDate(2027, month, day), QTime(hour, minute, second),
                     QTimeZone(QByteArrayLiteral("Europe/Berlin")));
}

// Gives the same instant seen in a fixed UTC offset, so only the wall-clock reading changes. With
// offsets 0 and 3 on ticks 15 s apart, the readings differ by three hours and 15 s, as when the
// zone is switched between two ticks.
QDateTime inZone(int offsetHours, const QDateTime& instant) {
    return instant.toTimeZone(QTimeZone(offsetHours * 3600));
}

// The texts are sorted so the result does not hang on the order of the windows that openReminders
// returns; the gaps rows list their expected texts sorted too.
QStringList label2Texts(const QList<ReminderWindow*>& reminders) {
    QStringList texts;
    for (ReminderWindow* r : reminders)
        texts << child<QLabel>(r, "Label2")->text();
    std::sort(texts.begin(), texts.end());
    return texts;
}

// Adds the suffix that a reminder's Label2 carries after the task's date and time.
// label2("05.12.2026 - 14:05") is the exact text that dueTaskComesUpOnTop checks.
QString label2(const QString& dateAndTime) {
    return dateAndTime + QStringLiteral(" Görevinin içeriği...");
}

} // namespace

void tst_ReminderClock::cleanup() {
    // Windows left open by a failed test must not reach into the next one.
    closeReminderWindows();
}

// A record reads as date, hour and minute, then the name of its note file. So 05.12.20261405815 is
// due on 05.12.2026 at 14:05, with note 815.
void tst_ReminderClock::dueTaskComesUpOnTop() {
    ProgramFixture f(at(14, 4, 50));
    f.storeDataFolder();
    f.writeTaskFile({"05.12.20261405815", "06.12.20261000816"});
    f.writeNote("815", "Toplantı\r\nsaat 3'te");
    f.writeNote("816", "Yarın");
    MainWindow& w = f.start();
    // The timers are stopped, so only the explicit checkDueTasks calls run, at the moments the
    // test sets on f.clock.
    child<QTimer>(w, "Timer1")->stop();
    child<QTimer>(w, "Timer2")->stop();

    // The tick before the minute raises nothing.
    w.reminderClock().checkDueTasks();
    QVERIFY(openReminders().isEmpty());
    // The caption shows the clock's minute without seconds: 14:04:50 reads as 14:04.
    QCOMPARE(child<QLabel>(w, "Label3")->text(), QStringLiteral("05.12.2026 ve 14:04"));

    // 14:05:05 falls inside the task's minute, so this check raises the task.
    f.clock.set(at(14, 5, 5));
    w.reminderClock().checkDueTasks();
    const QList<ReminderWindow*> reminders = openReminders();
    QCOMPARE(reminders.size(), 1);
    ReminderWindow* r = reminders.first();
    QCOMPARE(w.reminderClock().latestReminder(), r);
    QCOMPARE(r->windowTitle(), QStringLiteral("Notunuz var"));
    // Label1 keeps the whole raw record but is hidden; the user sees only Label2.
    QCOMPARE(child<QLabel>(r, "Label1")->text(), QStringLiteral("05.12.20261405815"));
    QVERIFY(!child<QLabel>(r, "Label1")->isVisible());
    QCOMPARE(child<QLabel>(r, "Label2")->text(),
             QStringLiteral("05.12.2026 - 14:05 Görevinin içeriği..."));
    QCOMPARE(child<NoteBox>(r, "Text1")->toPlainText(), QStringLiteral("Toplantı\nsaat 3'te"));
    // Command1 is the delete answer: clicking it removes the task's note file, as
    // lateReminderShowsItsOwnMoment checks.
    QCOMPARE(child<QPushButton>(r, "Command1")->text(), QStringLiteral("&Sil"));
    QVERIFY(child<QPushButton>(r, "Command2")->isVisible());
    // The window stays above the others yet is shown without taking the focus from the window
    // being typed in.
    QVERIFY(r->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(r->testAttribute(Qt::WA_ShowWithoutActivating));
    // The note stays in the main window's note box.
    QCOMPARE(child<NoteBox>(w, "Rich1")->toPlainText(), QStringLiteral("Toplantı\nsaat 3'te"));
    // The task left the lists and the task file; its note file stays.
    QCOMPARE(hiddenEntries(w), QStringList{"06.12.20261000816"});
    QCOMPARE(visibleEntries(w), QStringList{"06.12.2026 - 10:00"});
    QCOMPARE(f.taskFileLines(), QStringList{"06.12.20261000816"});
    // The position file holds the raised task's place in the list. It is 0 here, because 14:05
    // came before 06.12.
    QCOMPARE(f.fileBytes("zamanla.001"), QByteArray("0\r\n"));
    QVERIFY(QFile::exists(f.dataFolder() + "815"));
    // The count caption waits for the user's answer.
    QCOMPARE(child<QLabel>(w, "Label7")->text(), QStringLiteral("2 görev kayıtlı."));
    QCOMPARE(child<QLabel>(w, "Label3")->text(), QStringLiteral("05.12.2026 ve 14:05"));
    // Sound is on by default with 750: eight tones of 50 ms.
    QCOMPARE(f.tones.sweeps, (QList<QVector<int>>{{0, 100, 200, 300, 400, 500, 600, 700}}));
    QCOMPARE(f.tones.lastToneMilliseconds, 50);

    // Later ticks of the same minute do not raise it again.
    f.clock.set(at(14, 5, 20));
    w.reminderClock().checkDueTasks();
    QCOMPARE(openReminders().size(), 1);
    QCOMPARE(f.tones.sweeps.size(), 1);
    VERIFY_PROMPTS(f.prompter);
}

void tst_ReminderClock::emptyListsStillWriteClockLabel() {
    ProgramFixture f(at(23, 59, 50, 31));
    f.storeDataFolder();
    MainWindow& w = f.start();
    // The tick crosses both midnight and the year; the caption still follows the clock with no
    // task in the lists.
    f.clock.set(QDateTime(QDate(2027, 1, 1), QTime(0, 0, 5)));
    w.reminderClock().checkDueTasks();
    QCOMPARE(child<QLabel>(w, "Label3")->text(), QStringLiteral("01.01.2027 ve 00:00"));
    QVERIFY(openReminders().isEmpty());
    // Nothing was raised, so no position file is created.
    QVERIFY(!QFile::exists(f.dataFolder() + "zamanla.001"));
    VERIFY_PROMPTS(f.prompter);
}

void tst_ReminderClock::neighboursComeUpInWindowsOfTheirOwn() {
    ProgramFixture f(at(14, 4, 55));
    f.storeDataFolder();
    f.writeTaskFile(
        {"05.12.20261405101", "05.12.20261405102", "05.12.20261406103", "07.12.20260900104"});
    f.writeNote("101", "birinci");
    f.writeNote("102", "ikinci");
    f.writeNote("103", "üçüncü");
    MainWindow& w = f.start();

    // Both tasks of 14:05 come up at the minute's first tick.
    f.clock.set(at(14, 5, 5));
    w.reminderClock().checkDueTasks();
    // Both tasks of 14:05 come up at once, each in its own window.
    QCOMPARE(openReminders().size(), 2);
    f.clock.set(at(14, 5, 20));
    w.reminderClock().checkDueTasks();
    // A later tick in the same minute raises neither task again.
    QCOMPARE(openReminders().size(), 2);
    f.clock.set(at(14, 6, 0));
    // The tick at exactly 14:06:00 already counts as the minute of the third task.
    w.reminderClock().checkDueTasks();

    const QList<ReminderWindow*> reminders = openReminders();
    QCOMPARE(reminders.size(), 3);
    QCOMPARE(child<QLabel>(reminders[0], "Label1")->text(), QStringLiteral("05.12.20261405101"));
    QCOMPARE(child<NoteBox>(reminders[0], "Text1")->toPlainText(), QStringLiteral("birinci"));
    QCOMPARE(child<QLabel>(reminders[1], "Label1")->text(), QStringLiteral("05.12.20261405102"));
    QCOMPARE(child<NoteBox>(reminders[1], "Text1")->toPlainText(), QStringLiteral("ikinci"));
    QCOMPARE(child<QLabel>(reminders[2], "Label1")->text(), QStringLiteral("05.12.20261406103"));
    QCOMPARE(child<QLabel>(reminders[2], "Label2")->text(),
             QStringLiteral("05.12.2026 - 14:06 Görevinin içeriği..."));
    QCOMPARE(child<NoteBox>(reminders[2], "Text1")->toPlainText(), QStringLiteral("üçüncü"));
    // latestReminder follows the window raised last, here the one for 14:06.
    QCOMPARE(w.reminderClock().latestReminder(), reminders[2]);
    // Only the task of 07.12 is still in the file; all three raised tasks were removed from it.
    QCOMPARE(f.taskFileLines(), QStringList{"07.12.20260900104"});
    // Each reminder plays its own sweep, so three reminders give three sweeps.
    QCOMPARE(f.tones.sweeps.size(), 3);
    VERIFY_PROMPTS(f.prompter);
}

// The program started at `started`; its due check ran at each of `ticks`
// (the clock jumping between them as after a sleep or a change of the time
// or time zone). Every raised reminder shows its task's own date and time.
void tst_ReminderClock::gaps_data() {
    QTest::addColumn<QDateTime>("started");
    QTest::addColumn<QList<QDateTime>>("ticks");
    QTest::addColumn<QStringList>("records");
    QTest::addColumn<QStringList>("raised"); // Label2 of each reminder, sorted
    QTest::addColumn<QStringList>("remaining");

    // Three ticks inside 14:05 raise its task once; 14:06 has not come yet and stays.
    QTest::newRow("none") << at(14, 4, 55)
                          << QList<QDateTime>{at(14, 5, 5), at(14, 5, 20), at(14, 5, 35)}
                          << QStringList{"05.12.20261405101", "05.12.20261406102"}
                          << QStringList{label2("05.12.2026 - 14:05")}
                          << QStringList{"05.12.20261406102"};
    // The second tick skips 14:04 entirely, yet both 14:04 and 14:05 come up, because every task
    // up to the current minute is raised.
    QTest::newRow("one minute") << at(14, 3, 40) << QList<QDateTime>{at(14, 3, 55), at(14, 5, 10)}
                                << QStringList{"05.12.20261404101", "05.12.20261405102",
                                               "05.12.20261406103"}
                                << QStringList{label2("05.12.2026 - 14:04"),
                                               label2("05.12.2026 - 14:05")}
                                << QStringList{"05.12.20261406103"};
    // From 07:49:55 to 09:10:03 every task from 08:00 through 09:10 is raised; 09:11 is still
    // ahead and stays.
    QTest::newRow("an hour of sleep")
        << at(7, 49, 40) << QList<QDateTime>{at(7, 49, 55), at(9, 10, 3)}
        << QStringList{"05.12.20260800101", "05.12.20260815102", "05.12.20260910103",
                       "05.12.20260911104"}
        << QStringList{label2("05.12.2026 - 08:00"), label2("05.12.2026 - 08:15"),
                       label2("05.12.2026 - 09:10")}
        << QStringList{"05.12.20260911104"};
    // at(14, 5, 15, 6) is the next day. Tasks up to 06.12 14:05 come up, while 06.12 14:06 and all
    // of 07.12 stay.
    QTest::newRow("a day") << at(14, 4, 50) << QList<QDateTime>{at(14, 5, 5), at(14, 5, 15, 6)}
                           << QStringList{"05.12.20262000101", "06.12.20260300102",
                                          "06.12.20261405103", "06.12.20261406104",
                                          "07.12.20260300105"}
                           << QStringList{label2("05.12.2026 - 20:00"),
                                          label2("06.12.2026 - 03:00"),
                                          label2("06.12.2026 - 14:05")}
                           << QStringList{"06.12.20261406104", "07.12.20260300105"};
    // Back an hour and on again: what came up comes up no second time.
    QTest::newRow("a clock set back")
        << at(14, 4, 50)
        << QList<QDateTime>{at(14, 5, 5), at(13, 0, 5), at(13, 0, 20), at(14, 5, 10), at(14, 5, 25)}
        << QStringList{"05.12.20261405101", "05.12.20261430102"}
        << QStringList{label2("05.12.2026 - 14:05")} << QStringList{"05.12.20261430102"};
    // 01:59:55 is followed 15 s later by 03:00:10: 02:30 never shows on the clock.
    QTest::newRow("spring forward in Europe/Berlin")
        << berlin(3, 28, 1, 59, 40)
        << QList<QDateTime>{berlin(3, 28, 1, 59, 55), berlin(3, 28, 1, 59, 55).addSecs(15)}
        << QStringList{"28.03.20270230101", "28.03.20270300102", "28.03.20270301103"}
        << QStringList{label2("28.03.2027 - 02:30"), label2("28.03.2027 - 03:00")}
        << QStringList{"28.03.20270301103"};
    // The rows expect wall-clock readings of 14:05 and then 17:05. The tasks at 15:00 and 17:05,
    // which now lie behind the clock, come up, and 17:06 stays.
    QTest::newRow("time zone changed three hours ahead")
        << inZone(0, at(14, 4, 50))
        << QList<QDateTime>{inZone(0, at(14, 5, 5)), inZone(3, at(14, 5, 20))}
        << QStringList{"05.12.20261405101", "05.12.20261500102", "05.12.20261705103",
                       "05.12.20261706104"}
        << QStringList{label2("05.12.2026 - 14:05"), label2("05.12.2026 - 15:00"),
                       label2("05.12.2026 - 17:05")}
        << QStringList{"05.12.20261706104"};
}

void tst_ReminderClock::gaps() {
    QFETCH(QDateTime, started);
    QFETCH(QList<QDateTime>, ticks);
    QFETCH(QStringList, records);
    QFETCH(QStringList, raised);
    QFETCH(QStringList, remaining);

    ProgramFixture f(started);
    f.storeDataFolder();
    f.writeTaskFile(records);
    MainWindow& w = f.start();
    for (const QDateTime& tick : ticks) {
        // The clock jumps straight to each tick with no ticks in between; this is the case each
        // row describes.
        f.clock.set(tick);
        w.reminderClock().checkDueTasks();
    }
    // Label2 texts are compared sorted, so only the set of raised moments matters, not the order
    // of the windows.
    QCOMPARE(label2Texts(openReminders()), raised);
    QCOMPARE(f.taskFileLines(), remaining);
    // After the last tick the caption must match that tick's reading, even after a backward jump
    // or a zone change.
    QCOMPARE(child<QLabel>(w, "Label3")->text(), dateAndTimeCaption(f.clock));
    VERIFY_PROMPTS(f.prompter);
}

void tst_ReminderClock::lateReminderShowsItsOwnMoment() {
    ProgramFixture f(at(7, 49, 40));
    f.storeDataFolder();
    f.writeTaskFile({"05.12.20260800815", "05.12.20260805816"});
    f.writeNote("815", "Doktor randevusu\r\nkimlik kartını al");
    f.writeNote("816", "ilaç");
    MainWindow& w = f.start();
    // The machine slept from 07:50 to 09:10.
    f.clock.set(at(9, 10, 3));
    w.reminderClock().checkDueTasks();

    const QList<ReminderWindow*> reminders = openReminders();
    QCOMPARE(reminders.size(), 2);
    ReminderWindow* r = reminders[0];
    QCOMPARE(child<QLabel>(r, "Label1")->text(), QStringLiteral("05.12.20260800815"));
    QCOMPARE(child<QLabel>(r, "Label2")->text(), label2("05.12.2026 - 08:00"));
    QCOMPARE(child<NoteBox>(r, "Text1")->toPlainText(),
             QStringLiteral("Doktor randevusu\nkimlik kartını al"));
    QCOMPARE(child<QLabel>(w, "Label3")->text(), QStringLiteral("05.12.2026 ve 09:10"));
    // Both late tasks were raised in a single check, so the task file is left empty.
    QVERIFY(f.taskFileLines().isEmpty());
    QCOMPARE(f.tones.sweeps.size(), 2);

    // A desktop notification goes with each, in list order, and goes when
    // its reminder is answered.
    QCOMPARE(f.notifier.shown.size(), 2);
    QCOMPARE(f.notifier.shown[0].summary, QStringLiteral("Notunuz var"));
    QCOMPARE(f.notifier.shown[0].body, QStringLiteral("05.12.2026 - 08:00\nDoktor randevusu"));
    QCOMPARE(f.notifier.shown[1].body, QStringLiteral("05.12.2026 - 08:05\nilaç"));
    QVERIFY(!f.notifier.shown[0].withdrawn);
    // Answering with delete withdraws the first notification only and removes note file 815.
    child<QPushButton>(r, "Command1")->click();
    QVERIFY(f.notifier.shown[0].withdrawn);
    QVERIFY(!f.notifier.shown[1].withdrawn);
    QVERIFY(!QFile::exists(f.dataFolder() + "815"));

    // Handed over for rescheduling, the task keeps its own moment.
    ReminderWindow* second = reminders[1];
    // Command2 hands the task over for rescheduling; its notification is withdrawn as it would be
    // for a delete.
    child<QPushButton>(second, "Command2")->click();
    QVERIFY(f.notifier.shown[1].withdrawn);
    const QList<RescheduleWindow*> forms = openRescheduleWindows();
    QCOMPARE(forms.size(), 1);
    // The form shows the task's own 08:05, not the 09:10 at which it was raised.
    QCOMPARE(child<QLabel>(forms[0], "Label3")->text(), QStringLiteral("05.12.2026"));
    QCOMPARE(child<QLabel>(forms[0], "Label4")->text(), QStringLiteral("08:05"));
    VERIFY_PROMPTS(f.prompter);
}

void tst_ReminderClock::wakingChecksAtOnce() {
    ProgramFixture f(at(7, 49, 40));
    f.storeDataFolder();
    f.writeTaskFile({"05.12.20260800815"});
    MainWindow& w = f.start();
    // Timer1 runs after start, but the test never enters the event loop, so it cannot fire here.
    QVERIFY(child<QTimer>(w, "Timer1")->isActive());
    f.clock.set(at(9, 10, 3));
    // No tick: the news of waking alone raises the task.
    Q_EMIT f.wakeSignal.woke();
    const QList<ReminderWindow*> reminders = openReminders();
    QCOMPARE(reminders.size(), 1);
    QCOMPARE(child<QLabel>(reminders[0], "Label2")->text(), label2("05.12.2026 - 08:00"));
    QCOMPARE(child<QLabel>(w, "Label3")->text(), QStringLiteral("05.12.2026 ve 09:10"));
    // The next tick raises nothing more.
    f.clock.set(at(9, 10, 18));
    // The wake signal already raised the task, so a tick in the same minute raises nothing more.
    w.reminderClock().checkDueTasks();
    QCOMPARE(openReminders().size(), 1);
    VERIFY_PROMPTS(f.prompter);
}

void tst_ReminderClock::twentyTasksOfOneMinuteAtOneTick() {
    ProgramFixture f(at(14, 4, 55));
    f.storeDataFolder();
    QStringList records;
    for (int i = 0; i < 20; ++i) {
        // Note names run from 100 to 119, so each record ends in its own note name;
        // 05.12.20261405100 is the first.
        records << QStringLiteral("05.12.20261405%1").arg(100 + i);
        f.writeNote(QString::number(100 + i), QStringLiteral("not %1").arg(100 + i));
    }
    records << QStringLiteral("05.12.20261406200");
    f.writeTaskFile(records);
    MainWindow& w = f.start();
    f.clock.set(at(14, 5, 5));
    w.reminderClock().checkDueTasks();

    const QList<ReminderWindow*> reminders = openReminders();
    QCOMPARE(reminders.size(), 20);
    for (int i = 0; i < 20; ++i) {
        // The windows come back in record order: reminders[i] belongs to records[i].
        QCOMPARE(child<QLabel>(reminders[i], "Label1")->text(), records[i]);
        QCOMPARE(child<NoteBox>(reminders[i], "Text1")->toPlainText(),
                 QStringLiteral("not %1").arg(100 + i));
        // Raised in list order: the notifications tell the order.
        QCOMPARE(f.notifier.shown[i].body,
                 QStringLiteral("05.12.2026 - 14:05\nnot %1").arg(100 + i));
    }
    // The last of the twenty raised is the latest reminder.
    QCOMPARE(w.reminderClock().latestReminder(), reminders.last());
    // Only the 14:06 task, which is not due yet, stays in the file.
    QCOMPARE(f.taskFileLines(), QStringList{"05.12.20261406200"});
    // Twenty reminders give twenty sweeps, one for each.
    QCOMPARE(f.tones.sweeps.size(), 20);

    // The windows cascade on the screen: none hides another completely.
    const QRect screen = w.screen()->availableGeometry();
    for (ReminderWindow* a : reminders) {
        // Every window lies wholly within the screen's available area.
        QVERIFY(screen.contains(a->frameGeometry()));
        for (ReminderWindow* b : reminders)
            if (a != b)
                QVERIFY2(!b->frameGeometry().contains(a->frameGeometry()),
                         qPrintable(child<QLabel>(a, "Label1")->text()));
    }
    // A window answered frees its place for the next reminder.
    const QPoint firstPlace = reminders[0]->pos();
    // Deleting the first reminder frees the place it held on the screen.
    child<QPushButton>(reminders[0], "Command1")->click();
    f.clock.set(at(14, 6, 5));
    w.reminderClock().checkDueTasks();
    // The next reminder, the 14:06 task, takes the freed place rather than the end of the cascade.
    QCOMPARE(w.reminderClock().latestReminder()->pos(), firstPlace);
    VERIFY_PROMPTS(f.prompter);
}

void tst_ReminderClock::reminderCallsForAttention() {
    ProgramFixture f(at(14, 4, 55));
    f.storeDataFolder();
    f.writeTaskFile({"05.12.20261405815"});
    f.writeNote("815", "Toplantı");
    MainWindow& w = f.start();
    f.clock.set(at(14, 5, 5));
    w.reminderClock().checkDueTasks();

    const QList<ReminderWindow*> reminders = openReminders();
    QCOMPARE(reminders.size(), 1);
    // A screen reader reads the title with the date, time and note.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(reminders[0]);
    QVERIFY(accessible);
    // The accessible name is the window title.
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Notunuz var"));
    // The accessible description is Label2, a newline, then the note text.
    QCOMPARE(accessible->text(QAccessible::Description),
             label2("05.12.2026 - 14:05") + QStringLiteral("\nToplantı"));
    // Top-most and shown without the focus, as always.
    QVERIFY(reminders[0]->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(reminders[0]->testAttribute(Qt::WA_ShowWithoutActivating));
    VERIFY_PROMPTS(f.prompter);
}

void tst_ReminderClock::beepSweep_data() {
    QTest::addColumn<Qt::CheckState>("sound");
    QTest::addColumn<QString>("loopInterval");
    QTest::addColumn<QList<QVector<int>>>("sweeps");

    // Rows are the sound box state, the loop interval text and the expected sweeps. Values step by
    // 100 from 0 up to the interval, so 100 gives 0 and 100, while 50 gives only 0.
    QTest::newRow("750") << Qt::Checked << "750"
                         << QList<QVector<int>>{{0, 100, 200, 300, 400, 500, 600, 700}};
    QTest::newRow("100") << Qt::Checked << "100" << QList<QVector<int>>{{0, 100}};
    QTest::newRow("50") << Qt::Checked << "50" << QList<QVector<int>>{{0}};
    // A negative interval plays nothing at all, not even the value 0.
    QTest::newRow("-5") << Qt::Checked << "-5" << QList<QVector<int>>{};
    // Only the leading number of the text is read, so " -250 Hz" counts as -250 and plays nothing.
    QTest::newRow("a negative leading number")
        << Qt::Checked << " -250 Hz" << QList<QVector<int>>{};
    // An empty box counts as 0, which gives the single value 0.
    QTest::newRow("empty") << Qt::Checked << "" << QList<QVector<int>>{{0}};
    // 149.5 rounds to 150, the even neighbour, so the sweep is 0 and 100, and 200 is past 150.
    QTest::newRow("halves round to even")
        << Qt::Checked << "149.5" << QList<QVector<int>>{{0, 100}};
    // Only a fully checked box plays; an unticked box and a partly checked one both stay silent.
    QTest::newRow("unticked") << Qt::Unchecked << "750" << QList<QVector<int>>{};
    QTest::newRow("grey") << Qt::PartiallyChecked << "750" << QList<QVector<int>>{};
}

void tst_ReminderClock::beepSweep() {
    QFETCH(Qt::CheckState, sound);
    QFETCH(QString, loopInterval);
    QFETCH(QList<QVector<int>>, sweeps);

    ProgramFixture f(at(14, 4, 55));
    f.storeDataFolder();
    f.writeTaskFile({"05.12.20261405815"});
    f.writeNote("815", "not");
    MainWindow& w = f.start();
    // The boxes are read as they stand when the reminder comes up.
    child<QCheckBox>(w, "Check1")->setCheckState(sound);
    child<QLineEdit>(w, "Text1")->setText(loopInterval);
    f.clock.set(at(14, 5, 5));
    w.reminderClock().checkDueTasks();
    QCOMPARE(openReminders().size(), 1);
    QCOMPARE(f.tones.sweeps, sweeps);
    // The tone length can only be checked when a sweep was actually played.
    if (!sweeps.isEmpty())
        QCOMPARE(f.tones.lastToneMilliseconds, 50);
    VERIFY_PROMPTS(f.prompter);
}

void tst_ReminderClock::unreadableNoteStillComesUp() {
    ProgramFixture f(at(14, 4, 55));
    f.storeDataFolder();
    // Note 815 is never written, so the due task has no readable note.
    f.writeTaskFile({"05.12.20261405815", "06.12.20261000816"});
    MainWindow& w = f.start();
    child<NoteBox>(w, "Rich1")->setNoteText(QStringLiteral("yazmakta olduğum not"));
    f.clock.set(at(14, 5, 5));
    w.reminderClock().checkDueTasks();

    const QList<ReminderWindow*> reminders = openReminders();
    QCOMPARE(reminders.size(), 1);
    QCOMPARE(child<QLabel>(reminders[0], "Label1")->text(), QStringLiteral("05.12.20261405815"));
    // In place of the note, the reminder shows the fixed unreadable-note text.
    QCOMPARE(child<NoteBox>(reminders[0], "Text1")->toPlainText(),
             ReminderClock::unreadableNoteText());
    // The draft in Rich1 is not touched by the reminder's failed read.
    QCOMPARE(child<NoteBox>(w, "Rich1")->toPlainText(), QStringLiteral("yazmakta olduğum not"));
    QCOMPARE(f.taskFileLines(), QStringList{"06.12.20261000816"});
    QCOMPARE(f.tones.sweeps.size(), 1);
    VERIFY_PROMPTS(f.prompter);
}

void tst_ReminderClock::unwritablePositionFileUsesHeldPosition() {
    ProgramFixture f(at(14, 4, 55));
    f.storeDataFolder();
    // The due task stands at position 1, behind a task of next year.
    f.writeTaskFile({"01.01.20271000100", "05.12.20261405101"});
    f.writeNote("101", "tam zamanı");
    // A folder in place of the position file: it can be neither written nor read.
    QVERIFY(QDir().mkpath(f.dataFolder() + "zamanla.001"));
    MainWindow& w = f.start();
    f.clock.set(at(14, 5, 5));
    w.reminderClock().checkDueTasks();

    const QList<ReminderWindow*> reminders = openReminders();
    QCOMPARE(reminders.size(), 1);
    QCOMPARE(child<NoteBox>(reminders[0], "Text1")->toPlainText(), QStringLiteral("tam zamanı"));
    // The position file cannot be written, so the program removes the due task by the place it
    // holds in memory. The next year's task stays, both in the lists and in the file.
    QCOMPARE(hiddenEntries(w), QStringList{"01.01.20271000100"});
    QCOMPARE(f.taskFileLines(), QStringList{"01.01.20271000100"});
    VERIFY_PROMPTS(f.prompter);
}

void tst_ReminderClock::rebuildMarksPastTasks() {
    ProgramFixture f(at(14, 5, 20));
    f.storeDataFolder();
    // At 14:05:20 all three tasks lie ahead, so nothing is raised or marked at start.
    f.writeTaskFile({"05.12.20261406101", "05.12.20261500102", "06.12.20260000103"});
    MainWindow& w = f.start();
    QCOMPARE(child<QLabel>(w, "Label7")->text(), QStringLiteral("3 görev kayıtlı."));
    // No task was past at start, so no startup notice was made.
    QVERIFY(w.startupNotice() == nullptr);

    // The file changes behind the program's back, the clock moves on to
    // 15:01 and the user picks another day on the calendar.
    f.writeTaskFile({"05.12.20261406101", "05.12.20261500102", "06.12.20260000103",
                     "04.12.20262359104", "05.12.20261459105", "05.12.20261501106",
                     "05.12.20261502107", "07/12/20261200108", "08-12-20261200109"});
    // The clock moves to 15:01:10, and the calendar is set to another day, so the rebuild's effect
    // on it can be seen.
    f.clock.set(at(15, 1, 10));
    child<MonthCalendar>(w, "goster1")->setSelectedDate(QDate(2027, 3, 1));
    w.reminderClock().rebuildLists();

    // A task before the current minute is marked past, so 15:00 is marked but 15:01 is not. Lines
    // written with "/" or "-" are shown with dots.
    QCOMPARE(visibleEntries(w),
             QStringList({"04.12.2026 - 23:59 (Geçmiş !)", "05.12.2026 - 14:06 (Geçmiş !)",
                          "05.12.2026 - 14:59 (Geçmiş !)", "05.12.2026 - 15:00 (Geçmiş !)",
                          "05.12.2026 - 15:01", "05.12.2026 - 15:02", "06.12.2026 - 00:00",
                          "07.12.2026 - 12:00", "08.12.2026 - 12:00"}));
    // The hidden entries keep the records with their separators turned to dots.
    QCOMPARE(hiddenEntries(w),
             QStringList({"04.12.20262359104", "05.12.20261406101", "05.12.20261459105",
                          "05.12.20261500102", "05.12.20261501106", "05.12.20261502107",
                          "06.12.20260000103", "07.12.20261200108", "08.12.20261200109"}));
    // The rebuild moves the calendar back to today.
    QCOMPARE(child<MonthCalendar>(w, "goster1")->selectedDate(), QDate(2026, 12, 5));
    // The progress label is hidden again once the rebuild ends, but it keeps its text.
    QVERIFY(!child<QLabel>(w, "Label10")->isVisibleTo(&w));
    QCOMPARE(child<QLabel>(w, "Label10")->text(), QStringLiteral("Güncelleniyor..."));
    // The rebuild raises nothing, writes nothing and leaves the count alone.
    QVERIFY(openReminders().isEmpty());
    // The count caption still reads 3 although the file now holds 9 lines.
    QCOMPARE(child<QLabel>(w, "Label7")->text(), QStringLiteral("3 görev kayıtlı."));
    QCOMPARE(f.taskFileLines().size(), 9);
    // The file is not rewritten: the eighth line keeps its slashes.
    QCOMPARE(f.taskFileLines()[7], QStringLiteral("07/12/20261200108"));
    VERIFY_PROMPTS(f.prompter);
}

void tst_ReminderClock::rebuildWithNothingChangedChangesNothing() {
    ProgramFixture f(at(14, 5, 20));
    f.storeDataFolder();
    f.writeTaskFile({"06.12.20261000201", "05.12.20261500202"});
    f.writeNote("201", "not");
    MainWindow& w = f.start();
    // A task is selected and a draft typed, to show what a rebuild keeps and what it drops.
    w.selectTask(1);
    child<NoteBox>(w, "Rich1")->setNoteText(QStringLiteral("taslak"));
    const QStringList visibleBefore = visibleEntries(w);
    const QStringList hiddenBefore = hiddenEntries(w);
    const QByteArray fileBefore = f.fileBytes("zamanlar.000");
    const QString countBefore = child<QLabel>(w, "Label7")->text();

    // The rebuild is run twice, so a repeated rebuild must leave the same state as a single one.
    w.reminderClock().rebuildLists();
    w.reminderClock().rebuildLists();
    QCOMPARE(visibleEntries(w), visibleBefore);
    QCOMPARE(hiddenEntries(w), hiddenBefore);
    QCOMPARE(f.fileBytes("zamanlar.000"), fileBefore);
    QCOMPARE(child<QLabel>(w, "Label7")->text(), countBefore);
    QCOMPARE(child<NoteBox>(w, "Rich1")->toPlainText(), QStringLiteral("taslak"));
    // Only the selection goes with the reload.
    QCOMPARE(w.selectedTaskPosition(), -1);
    QVERIFY(f.endedWith.isEmpty());
    VERIFY_PROMPTS(f.prompter);
}

void tst_ReminderClock::rebuildListsLineThatIsNoDate() {
    ProgramFixture f(at(14, 5, 20));
    f.storeDataFolder();
    f.writeTaskFile({"06.12.20261000201"});
    MainWindow& w = f.start();
    // Two bad lines are added: one whose day is not a number and one with 31.02, a date that does
    // not exist.
    f.writeTaskFile({"06.12.20261000201", "xx.12.20261405999", "31.02.20261405998"});
    // One box for the first such line only.
    f.prompter.expect(okBox("Hata no : 13 - Velmorıcı - Tür uyuşmazlığı"), "Velmorıcı",
                      PromptAnswer::Ok);
    w.reminderClock().rebuildLists();
    VERIFY_PROMPTS(f.prompter);
    // The error box does not end the program.
    QVERIFY(f.endedWith.isEmpty());
    // Both lines are still listed, unmarked.
    QCOMPARE(visibleEntries(w),
             QStringList({"06.12.2026 - 10:00", "31.02.2026 - 14:05", "xx.12.2026 - 14:05"}));
    QCOMPARE(hiddenEntries(w),
             QStringList({"06.12.20261000201", "31.02.20261405998", "xx.12.20261405999"}));
    // The progress label is hidden again even after the error.
    QVERIFY(!child<QLabel>(w, "Label10")->isVisibleTo(&w));
}

void tst_ReminderClock::rebuildOpenFailureEndsProgram_data() {
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("generalMessage"); // empty: the critical message alone

    // A removed task file leads to the general error box, then the critical one.
    QTest::newRow("task file removed") << "file"
                                       << "Hata no : 53 - Velmorıcı - Dosya bulunamadı";
    QTest::newRow("data folder removed") << "folder"
                                         << "Hata no : 76 - Velmorıcı - Yol bulunamadı";
    // A folder stands where the task file was, so opening it fails without any general error box;
    // only the critical box comes.
    QTest::newRow("task file cannot be opened") << "unopenable"
                                                << "";
}

void tst_ReminderClock::rebuildOpenFailureEndsProgram() {
    QFETCH(QString, damage);
    QFETCH(QString, generalMessage);

    ProgramFixture f(at(14, 5, 20));
    f.storeDataFolder();
    f.writeTaskFile({"06.12.20261000201"});
    MainWindow& w = f.start();
    const QString taskFile = f.dataFolder() + "zamanlar.000";
    // Each row damages the data in its own way after a normal start, so only the rebuild meets the
    // failure.
    if (damage == "file") {
        QVERIFY(QFile::remove(taskFile));
    } else if (damage == "folder") {
        QVERIFY(QDir(f.dataFolder()).removeRecursively());
    } else {
        QVERIFY(QFile::remove(taskFile));
        QVERIFY(QDir().mkpath(taskFile));
    }
    // A row with an empty general message expects only the critical box.
    if (!generalMessage.isEmpty())
        f.prompter.expect(okBox(generalMessage), "Velmorıcı", PromptAnswer::Ok);
    f.prompter.expect(okBox(kUnreachable, "Önemli HATA", PromptIcon::Critical), "Önemli HATA",
                      PromptAnswer::Ok);
    w.reminderClock().rebuildLists();
    VERIFY_PROMPTS(f.prompter);
    // The program asks to end once, with code 1; endedWith records each code passed to the
    // fixture's end callback.
    QCOMPARE(f.endedWith, QList<int>{1});
    // Both timers are stopped, so no later tick or rebuild runs against the missing data.
    QVERIFY(!child<QTimer>(w, "Timer1")->isActive());
    QVERIFY(!child<QTimer>(w, "Timer2")->isActive());
    // The task list is emptied as well.
    QCOMPARE(w.tasks().count(), 0);
}

// QTEST_MAIN supplies main: it builds the application object and runs every test slot of the
// class.
QTEST_MAIN(tst_ReminderClock)
#include "tst_reminderclock.moc"
