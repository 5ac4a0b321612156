// A program that saves, deletes, raises, reschedules and edits tasks, some
// of them repeating, without end through the windows' own buttons, for a
// test that kills it at random moments. Between its changes it edits the
// task file by hand now and then, as a user with a text editor would,
// without the program's lists knowing. Before every change it publishes,
// atomically, the task records the task file holds before the change and
// those it holds after it, the records of raised tasks not yet answered
// (which the next start puts back), and the repeat rules of the listed
// tasks before and after, so the test can tell whole files from damaged ones
// after each kill, and see that no hand edit was undone. Now and then it
// leaves a reminder unanswered. A task raised twice ends it with a failure.
//
//   crashdriver <folder> <seed>
//
// <folder>/data/ is the data folder; <folder>/expected holds the record and
// rule sets; <folder>/config the settings. It prints "ready" once started.
#include "core/repeat/repeatbook.h"
#include "core/store/taskrecord.h"
#include "platform/linux/desktopautostartentry.h"
#include "platform/linux/singleinstance.h"
#include "ui/common/monthcalendar.h"
#include "ui/common/notebox.h"
#include "ui/common/services.h"
#include "ui/mainwindow/mainwindow.h"
#include "ui/mainwindow/pendingtaskspanel.h"
#include "ui/reminders/reminderclock.h"
#include "ui/reminders/reminderwindow.h"
#include "ui/reminders/reschedulewindow.h"

#include "findchild.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QTimer>
#include <cstdio>

namespace {

// Every question is answered as the user who goes on would answer it.
class GoingOnPrompter final : public Prompter {
public:
    PromptAnswer ask(const Prompt& prompt, const QString&) override {
        switch (prompt.buttons) {
        case PromptButtons::Ok:
        case PromptButtons::OkCancel:
            return PromptAnswer::Ok;
        case PromptButtons::YesNo:
            // Whether deleting a repeating task stops its repeat too.
            if (prompt.text.contains(QStringLiteral("yinelenen")))
                return stopRepeat ? PromptAnswer::Yes : PromptAnswer::No;
            return PromptAnswer::Yes;
        }
        return PromptAnswer::Ok;
    }
    bool stopRepeat = true;
};

class NoTones final : public ToneOutput {
public:
    void playSweep(const QVector<int>&, int) override {}
};

class Driver {
public:
    Driver(const QString& folder, quint32 seed)
        : folder_(folder), random_(seed),
          clock_(QDateTime(QDate(2026, 12, 5), QTime(9, 0, 0)).addDays(seed % 3000)),
          settings_(folder + "/config/settings.conf"), autostart_(folder + "/autostart"),
          instance_(folder + "/velmorici.lock"), services_{
                                                     clock_,
                                                     prompter_,
                                                     settings_,
                                                     autostart_,
                                                     tones_,
                                                     instance_,
                                                     QString(),
                                                     programPathOf(folder + "/program/velmorici"),
                                                     [] { return false; },
                                                     [](int code) {
                                                         std::fprintf(stderr,
                                                                      "crash driver ended: %d\n",
                                                                      code);
                                                         std::_Exit(code);
                                                     }} {
        QDir().mkpath(folder + "/program");
        // Written once only: a kill while the settings are written leaves
        // their lock file empty, and the next start would wait half a
        // minute for it to count as stale.
        if (settings_.dataFolder() != folder + "/data/")
            settings_.write(SettingKeys::startSection(), SettingKeys::dataFolder(),
                            folder + "/data/");
    }

    void run() {
        main_ = std::make_unique<MainWindow>(services_);
        main_->start();
        // The ticks run when the driver says so, not from the event loop.
        child<QTimer>(*main_, "Timer1")->stop();
        child<QTimer>(*main_, "Timer2")->stop();
        std::puts("ready");
        std::fflush(stdout);
        for (;;) {
            clock_.advanceSeconds(60 + random_.bounded(600));
            if (random_.bounded(4) == 0)
                editByHand();
            const int op = random_.bounded(12);
            if (op < 4 || main_->tasks().count() < 3)
                save(false);
            else if (op < 7)
                remove();
            else if (op < 10)
                raiseAndReschedule();
            else
                edit();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

private:
    // The records of the task file as it is: the program changes the file
    // as it finds it, whatever its lists hold.
    QStringList records() const {
        main_->store().finishBackgroundWork();
        QFile file(folder_ + "/data/zamanlar.000");
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList lines;
        for (const QByteArray& line : file.readAll().split('\n'))
            if (!line.trimmed().isEmpty())
                lines << QString::fromLatin1(line.trimmed());
        return lines;
    }

    // A line added (with its note written first) or one taken out, the
    // file replaced whole as editors save.
    void editByHand() {
        QStringList after = records();
        if (after.size() > 2 && random_.bounded(2) == 0) {
            after.removeAt(random_.bounded(after.size()));
        } else {
            const QString number = QString::number(90000000 + random_.bounded(9999998));
            if (QFile::exists(folder_ + "/data/" + number))
                return;
            QSaveFile note(folder_ + "/data/" + number);
            note.open(QIODevice::WriteOnly);
            note.write("elle eklenen\r\n");
            note.commit();
            after << dateText(clock_.now().date().addDays(5000 + random_.bounded(3000))) +
                         QStringLiteral("0815") + number;
        }
        publish(records(), after);
        QSaveFile file(folder_ + "/data/zamanlar.000");
        file.open(QIODevice::WriteOnly);
        for (const QString& r : std::as_const(after))
            file.write(r.toLatin1() + "\r\n");
        file.commit();
    }

    // The side file lines of the listed tasks' rules.
    QStringList rulesOf(const QStringList& records, const RepeatRules& rules) const {
        QStringList lines;
        for (const QString& r : records)
            if (rules.contains(taskNumberOf(r)))
                lines << repeatFileLine(taskNumberOf(r), rules.value(taskNumberOf(r)));
        return lines;
    }
    const RepeatRules& rules() const { return main_->context().repeats().rules(); }

    void publish(const QStringList& before, const QStringList& after) {
        publish(before, after, rules(), rules());
    }

    void publish(const QStringList& before, const QStringList& after,
                 const RepeatRules& rulesBefore, const RepeatRules& rulesAfter,
                 const QStringList& raised = {}) {
        // A deletion finishes its files on a thread of its own; the change
        // after it starts from the files it left.
        main_->store().finishBackgroundWork();
        QSaveFile file(folder_ + "/expected");
        file.open(QIODevice::WriteOnly);
        QByteArray text = "before\n";
        for (const QString& r : before)
            text += r.toLatin1() + "\n";
        text += "after\n";
        for (const QString& r : after)
            text += r.toLatin1() + "\n";
        text += "raised\n";
        for (const QString& r : raised + held_)
            text += r.toLatin1() + "\n";
        text += "rulesbefore\n";
        for (const QString& r : rulesOf(before, rulesBefore))
            text += r.toUtf8() + "\n";
        text += "rulesafter\n";
        for (const QString& r : rulesOf(after, rulesAfter))
            text += r.toUtf8() + "\n";
        file.write(text);
        file.commit();
    }

    // A new task; due now when asked, else some minutes ahead.
    QString save(bool dueNow) {
        MainWindow& w = *main_;
        // Tasks not meant to fall due lie years ahead, beyond every later
        // start's clock, so only the task raised on purpose is ever due.
        const QDateTime when =
            dueNow ? clock_.now() : clock_.now().addDays(5000 + random_.bounded(3000));
        auto* hour = child<QComboBox>(w, "Combo1");
        auto* minute = child<QComboBox>(w, "Combo2");
        child<MonthCalendar>(w, "goster1")->setSelectedDate(when.date());
        hour->setCurrentIndex(when.time().hour());
        minute->setCurrentIndex(when.time().minute());
        child<NoteBox>(w, "Rich1")
            ->setNoteText(QStringLiteral("not %1\nikinci satır").arg(random_.bounded(1000000)));
        const QString number = w.store().drawTaskNumber(clock_.now().time().msecsSinceStartOfDay());
        const QString record =
            recordEntry(dateText(when.date()), hour->currentText(), minute->currentText(), number);
        // One task in three repeats. The due check covers every minute since
        // the one before, and each start's clock stands a day after the last
        // one's: a task raised now repeats yearly only, so that no next
        // occurrence falls due unplanned in a later run.
        const int kind = random_.bounded(3) != 0 ? 0
                         : dueNow                ? int(RepeatKind::Yearly)
                                                 : 1 + random_.bounded(5);
        child<QComboBox>(w, "cmbtekrar")->setCurrentIndex(kind);
        RepeatRules after = rules();
        if (kind)
            after.insert(number, RepeatRule{RepeatKind(kind), when.date(),
                                            QTime(when.time().hour(), when.time().minute())});
        publish(records(), records() << record, rules(), after);
        child<QPushButton>(w, "kaydet1")->click();
        return record;
    }

    void remove() {
        MainWindow& w = *main_;
        const int position = random_.bounded(w.tasks().count());
        // The task as the list shows it; a hand edit may have taken it out
        // of the file already.
        const QString record = w.tasks().record(position);
        QStringList after = records();
        after.removeAll(record);
        const QString number = taskNumberOf(record);
        RepeatRules rulesAfter = rules();
        prompter_.stopRepeat = random_.bounded(2) == 0;
        if (rules().contains(number) && !prompter_.stopRepeat) {
            // The next occurrence takes the rule over.
            const std::optional<QString> next = nextOccurrenceOf(record, rules().value(number));
            if (next) {
                after << *next;
                rulesAfter.insert(taskNumberOf(*next), rules().value(number));
            }
        }
        rulesAfter.remove(number);
        publish(records(), after, rules(), rulesAfter);
        w.selectTask(position);
        child<QPushButton>(w, "sil1")->click();
    }

    // The record the program gives a repeating task's next occurrence, with
    // the number it will draw.
    std::optional<QString> nextOccurrenceOf(const QString& record, const RepeatRule& rule) const {
        const TaskRecord task = TaskRecord::fromLine(record);
        const QDateTime now = clock_.now();
        const WallTime due{dateFromText(task.dateText).value_or(QDate()),
                           QTime(task.hourText.toInt(), task.minuteText.toInt())};
        const std::optional<WallTime> next =
            nextOccurrence(rule, std::max(due, WallTime::of(now)), QTimeZone::systemTimeZone());
        if (!next)
            return std::nullopt;
        const QString number = main_->store().drawTaskNumber(now.time().msecsSinceStartOfDay());
        return recordEntry(dateText(next->date), next->time.toString("HH"),
                           next->time.toString("mm"), number);
    }

    void edit() {
        MainWindow& w = *main_;
        const int position = random_.bounded(w.tasks().count());
        w.selectTask(position);
        w.pendingTasks().editSelectedTask();
        RescheduleWindow* form = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<RescheduleWindow*>(top); f && f->isVisible() && f->editing())
                form = f;
        if (!form)
            return;
        const QString record = w.tasks().record(position);
        const QString number = taskNumberOf(record);
        if (random_.bounded(2))
            child<QComboBox>(form, "Combo1")->setCurrentIndex(random_.bounded(24));
        // Any rule for a task years ahead; one that lies within reach
        // (a raised task put back) repeats yearly at most, as in save().
        const std::optional<QDate> due = dateFromText(TaskRecord::fromLine(record).dateText);
        const bool farAhead = due && clock_.now().date().daysTo(*due) > 1000;
        const int kind =
            farAhead ? random_.bounded(6) : (random_.bounded(2) ? int(RepeatKind::Yearly) : 0);
        child<QComboBox>(form, "cmbtekrar")->setCurrentIndex(kind);
        child<NoteBox>(form, "Rich2")->setNoteText(QStringLiteral("düzenlendi %1").arg(kind));
        const QString moved =
            child<QLabel>(form, "Label8")->text() + child<QLabel>(form, "Label9")->text() + number;
        // Every line of the task goes and the edited one comes, whatever a
        // hand edit left of it.
        QStringList after = records();
        after.removeIf([&number](const QString& r) { return taskNumberOf(r) == number; });
        after << moved;
        RepeatRules rulesAfter = rules();
        const RepeatRule old = rules().value(number);
        if (kind == 0) {
            rulesAfter.remove(number);
        } else if (RepeatKind(kind) != old.kind || moved != record) {
            const TaskRecord t = TaskRecord::fromLine(moved);
            rulesAfter.insert(number, RepeatRule{RepeatKind(kind), *dateFromText(t.dateText),
                                                 QTime(t.hourText.toInt(), t.minuteText.toInt())});
        }
        publish(records(), after, rules(), rulesAfter);
        child<QPushButton>(form, "Command1")->click();
    }

    void raiseAndReschedule() {
        MainWindow& w = *main_;
        const QString record = save(true);
        QStringList after = records();
        after.removeAll(record);
        const QString number = taskNumberOf(record);
        RepeatRules rulesAfter = rules();
        if (rules().contains(number)) {
            // Raised, a repeating task hands its rule to its next occurrence.
            if (const std::optional<QString> next =
                    nextOccurrenceOf(record, rules().value(number))) {
                after << *next;
                rulesAfter.insert(taskNumberOf(*next), rules().value(number));
            }
            rulesAfter.remove(number);
        }
        publish(records(), after, rules(), rulesAfter, {record});
        w.reminderClock().checkDueTasks();
        ReminderWindow* reminder = w.reminderClock().latestReminder();
        if (!reminder)
            return;
        // Held for the next start until it is answered.
        held_ << record;
        // The rebuild and the next tick of the minute raise nothing more.
        w.reminderClock().rebuildLists();
        w.reminderClock().checkDueTasks();
        if (w.reminderClock().latestReminder() != reminder) {
            std::fputs("a task was raised twice\n", stderr);
            std::_Exit(3);
        }
        const int answer = random_.bounded(4);
        if (answer == 0)
            return; // left open, as when the program ends meanwhile
        if (answer == 1) {
            // "&Sil": only the note goes; the record already has.
            publish(records(), records());
            child<QPushButton>(reminder, "Command1")->click();
            held_.removeAll(record);
            return;
        }
        child<QPushButton>(reminder, "Command2")->click();
        RescheduleWindow* form = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<RescheduleWindow*>(top);
                f && f->isVisible() && !f->editing())
                form = f;
        if (!form)
            return;
        child<QCalendarWidget>(form, "goster1")
            ->setSelectedDate(clock_.now().date().addDays(5000 + random_.bounded(3000)));
        child<QComboBox>(form, "Combo1")->setCurrentIndex(random_.bounded(24));
        // The new date shows in Label8 once a list changes; a list left as it
        // was would leave today's date there, and the task due at once.
        auto* minutes = child<QComboBox>(form, "Combo2");
        minutes->setCurrentIndex((minutes->currentIndex() + 1) % 60);
        const QString shown = child<QLabel>(form, "Label2")->text();
        const QString moved =
            child<QLabel>(form, "Label8")->text() + child<QLabel>(form, "Label9")->text() + shown;
        QStringList kept = records();
        kept.removeIf([&shown](const QString& r) { return taskNumberOf(r) == shown; });
        publish(records(), kept << moved);
        child<QPushButton>(form, "Command1")->click();
        held_.removeAll(record);
    }

    QString folder_;
    QRandomGenerator random_;
    SettableClock clock_;
    GoingOnPrompter prompter_;
    SettingsStore settings_;
    DesktopAutostartEntry autostart_;
    NoTones tones_;
    SingleInstance instance_;
    Services services_;
    std::unique_ptr<MainWindow> main_;
    // Raised in this run and not answered.
    QStringList held_;
};

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fputs("usage: crashdriver <folder> <seed>\n", stderr);
        return 2;
    }
    Driver driver(QString::fromLocal8Bit(argv[1]), quint32(QByteArray(argv[2]).toUInt()));
    driver.run();
    return 0;
}
