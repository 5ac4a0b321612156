// Benchmarks of the program's recurring work and of the whole program,
// printed as a table of targets, each a ratio of figures measured in the
// same run. Run: build/bench/velmorici_bench
#include "core/repeat/repeatbook.h"
#include "core/settings/autostart.h"
#include "core/store/codepage.h"
#include "core/store/taskloading.h"
#include "core/store/taskrecord.h"
#include "core/store/taskstore.h"
#include "platform/linux/desktopautostartentry.h"
#include "platform/linux/singleinstance.h"
#include "ui/common/monthcalendar.h"
#include "ui/common/notebox.h"
#include "ui/mainwindow/composerpanel.h"
#include "ui/mainwindow/mainwindow.h"
#include "ui/mainwindow/pendingtaskspanel.h"
#include "ui/reminders/reminderclock.h"
#include "ui/reminders/reminderwindow.h"
#include "wholeprogram.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <random>

namespace {

const QDateTime kNow(QDate(2026, 12, 5), QTime(14, 5, 20));
const int kSizes[] = {1000, 10000, 100000};
// Whether one task in ten repeats; --no-repeating-tasks measures without.
bool withRepeatingTasks = true;

class AutoPrompter final : public Prompter {
public:
    PromptAnswer ask(const Prompt& prompt, const QString&) override {
        return prompt.buttons == PromptButtons::YesNo ? PromptAnswer::Yes : PromptAnswer::Ok;
    }
};

class SilentTones final : public ToneOutput {
public:
    void playSweep(const QVector<int>&, int) override {}
};

// Task records spread over the years ahead, none due and none past, in the
// order the program writes its task file: list order. With `shuffled` they
// come in no order at all, as from a file edited by hand.
QByteArray futureTaskFile(int count, bool shuffled = false) {
    QStringList lines;
    lines.reserve(count);
    for (int i = 0; i < count; ++i) {
        const QDate date = QDate(2027, 1, 1).addDays(i % 3000);
        lines.append(dateText(date) + QString::number(10 + i % 12) + QString::number(10 + i % 50) +
                     QString::number(1000 + i));
    }
    if (!shuffled) {
        PendingTasks ordered;
        ordered.replaceAll(loadTaskLines(lines, kNow, [](const Failure&) {}).entries);
        lines = ordered.records();
    } else {
        std::mt19937 random(1254);
        std::shuffle(lines.begin(), lines.end(), random);
    }
    QByteArray content;
    content.reserve(count * 19);
    for (const QString& line : lines)
        content += line.toLatin1() + "\r\n";
    return content;
}

// The side file of repeat rules for a task file of futureTaskFile: one task
// in ten repeats, each rule of its own kind.
QByteArray futureRepeatFile(int count) {
    const QStringList kinds = {"Her gün", "Hafta içi her gün", "Her hafta", "Her ay", "Her yıl"};
    QByteArray content;
    for (int i = 0; i < count; i += 10) {
        const QDate date = QDate(2027, 1, 1).addDays(i % 3000);
        const QString line = QString::number(1000 + i) + ';' + kinds[(i / 10) % kinds.size()] +
                             ';' + dateText(date) + ';' + QString::number(10 + i % 12) + ':' +
                             QString::number(10 + i % 50);
        content += encode1254(line) + "\r\n";
    }
    return content;
}

// A program in a temporary folder whose task file holds `count` tasks, one
// in ten of them repeating.
class BenchProgram {
public:
    explicit BenchProgram(int count, bool shuffled = false) : clock(kNow) {
        data = dir.path() + "/data/";
        QDir().mkpath(data);
        QFile file(data + "zamanlar.000");
        file.open(QIODevice::WriteOnly);
        file.write(futureTaskFile(count, shuffled));
        file.close();
        if (withRepeatingTasks) {
            QFile side(data + "zamanlar.tkr");
            side.open(QIODevice::WriteOnly);
            side.write(futureRepeatFile(count));
        }
        settings = std::make_unique<SettingsStore>(dir.path() + "/settings.conf");
        settings->write(SettingKeys::startSection(), SettingKeys::dataFolder(), data);
        autostart = std::make_unique<DesktopAutostartEntry>(dir.path() + "/autostart");
    }

    // A fresh main window with its start-up run.
    MainWindow& start() {
        main.reset();
        lock = std::make_unique<SingleInstance>(dir.path() + "/lock" + QString::number(++starts));
        services = std::make_unique<Services>(
            Services{clock, prompter, *settings, *autostart, tones, *lock, QString(),
                     programPathOf(dir.path() + "/velmorici"), [] { return true; }, [](int) {}});
        main = std::make_unique<MainWindow>(*services);
        main->start();
        return *main;
    }

    QTemporaryDir dir;
    QString data;
    SettableClock clock;
    AutoPrompter prompter;
    SilentTones tones;
    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<DesktopAutostartEntry> autostart;
    std::unique_ptr<SingleInstance> lock;
    std::unique_ptr<Services> services;
    std::unique_ptr<MainWindow> main;
    int starts = 0;
};

void closeReminderWindows() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* reminder = qobject_cast<ReminderWindow*>(w))
            delete reminder;
}

void floorRead(benchmark::State& state) {
    BenchProgram program(int(state.range(0)));
    const TaskStore store(program.data);
    for (auto _ : state)
        benchmark::DoNotOptimize(store.readRecords());
}

void startupLoad(benchmark::State& state) {
    BenchProgram program(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        program.main.reset();
        program.lock = std::make_unique<SingleInstance>(program.dir.path() + "/lock" +
                                                        QString::number(++program.starts));
        program.services = std::make_unique<Services>(
            Services{program.clock, program.prompter, *program.settings, *program.autostart,
                     program.tones, *program.lock, QString(),
                     programPathOf(program.dir.path() + "/v"), [] { return true; }, [](int) {}});
        program.main = std::make_unique<MainWindow>(*program.services);
        state.ResumeTiming();
        program.main->start();
    }
}

void rebuild(benchmark::State& state) {
    BenchProgram program(int(state.range(0)));
    MainWindow& main = program.start();
    for (auto _ : state)
        main.reminderClock().rebuildLists();
    state.counters["tasks"] = main.tasks().count();
}

// A task file in no order, as a hand-edited one may be: the sort does the work.
void rebuildShuffled(benchmark::State& state) {
    BenchProgram program(int(state.range(0)), true);
    MainWindow& main = program.start();
    for (auto _ : state) {
        state.PauseTiming();
        QFile file(program.data + "zamanlar.000");
        file.open(QIODevice::WriteOnly);
        file.write(futureTaskFile(int(state.range(0)), true));
        file.close();
        state.ResumeTiming();
        main.reminderClock().rebuildLists();
    }
}

void dueCheckNoneDue(benchmark::State& state) {
    BenchProgram program(int(state.range(0)));
    MainWindow& main = program.start();
    for (auto _ : state)
        main.reminderClock().checkDueTasks();
}

void dueCheckOneDue(benchmark::State& state) {
    BenchProgram program(int(state.range(0)));
    MainWindow& main = program.start();
    int number = 90000000;
    for (auto _ : state) {
        state.PauseTiming();
        const QString n = QString::number(++number);
        main.store().writeNote(n, QStringLiteral("not"));
        // Listed and in the task file, as a saved task is: the raise takes
        // its record out of the file.
        main.store().appendRecord(QStringLiteral("05.12.20261405") + n);
        main.tasks().insertSorted(QStringLiteral("05.12.2026 - 14:05"),
                                  QStringLiteral("05.12.20261405") + n);
        state.ResumeTiming();
        main.reminderClock().checkDueTasks();
        state.PauseTiming();
        closeReminderWindows();
        state.ResumeTiming();
    }
}

// The first due check after the machine slept a whole day: every minute of
// that day is covered. With `raising`, the day is one that holds tasks (a
// thirtieth of a percent of them, as the tasks are spread over the years
// ahead), and they come up in windows of their own, the task file written
// once; without, the day holds none and the figure is the cost of looking.
void dueCheckAfterDayGap(benchmark::State& state, bool raising) {
    BenchProgram program(int(state.range(0)));
    const QDateTime wake = raising ? QDateTime(QDate(2027, 1, 2), QTime(0, 0, 5)) : kNow.addDays(1);
    for (auto _ : state) {
        state.PauseTiming();
        closeReminderWindows();
        program.clock.set(wake.addDays(-1));
        MainWindow& main = program.start();
        program.clock.set(wake);
        state.ResumeTiming();
        main.reminderClock().checkDueTasks();
        state.PauseTiming();
        int raised = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            raised += qobject_cast<ReminderWindow*>(w) ? 1 : 0;
        state.counters["raised"] = double(raised);
        closeReminderWindows();
        if (raised > 0) {
            // Put the files back for the next round: the raised repeating
            // tasks handed their rules on to their next occurrences.
            QFile file(program.data + "zamanlar.000");
            file.open(QIODevice::WriteOnly);
            file.write(futureTaskFile(int(state.range(0))));
            file.close();
            if (withRepeatingTasks) {
                QFile side(program.data + "zamanlar.tkr");
                side.open(QIODevice::WriteOnly);
                side.write(futureRepeatFile(int(state.range(0))));
            }
        }
        state.ResumeTiming();
    }
}

// A repeating task raised: its next occurrence is written (note, side file)
// and listed before the raised one leaves the task file.
void dueCheckOneRepeating(benchmark::State& state) {
    BenchProgram program(int(state.range(0)));
    MainWindow& main = program.start();
    int number = 90000000;
    for (auto _ : state) {
        state.PauseTiming();
        const QString n = QString::number(++number);
        main.store().writeNote(n, QStringLiteral("ilaç"));
        main.context().repeats().setRule(
            main.store(), n, RepeatRule{RepeatKind::Daily, QDate(2026, 12, 5), QTime(14, 5)});
        main.store().appendRecord(QStringLiteral("05.12.20261405") + n);
        main.tasks().insertSorted(QStringLiteral("05.12.2026 - 14:05"),
                                  QStringLiteral("05.12.20261405") + n);
        program.clock.set(program.clock.now().addMSecs(7));
        state.ResumeTiming();
        main.reminderClock().checkDueTasks();
        state.PauseTiming();
        closeReminderWindows();
        // The next occurrence goes again, so every round raises among the
        // same number of tasks.
        for (int p = 0; p < main.tasks().count(); ++p)
            if (main.tasks().record(p).startsWith(QStringLiteral("06.12.20261405"))) {
                main.context().repeats().removeRule(main.store(),
                                                    taskNumberOf(main.tasks().record(p)));
                main.store().removeRecord(main.tasks().record(p));
                main.tasks().removeAt(p);
                break;
            }
        state.ResumeTiming();
    }
}

void saveTask(benchmark::State& state) {
    BenchProgram program(int(state.range(0)));
    MainWindow& main = program.start();
    main.composer().setDate(QDate(2027, 6, 1));
    for (auto _ : state) {
        state.PauseTiming();
        main.composer().setNoteText(QStringLiteral("Toplantı notu"));
        // Task numbers are drawn from the time of day: a user's saves are
        // milliseconds apart at the least.
        program.clock.set(program.clock.now().addMSecs(7));
        state.ResumeTiming();
        main.composer().saveTask();
    }
}

// The deletion as the window sees it: its files are finished on a thread of
// their own. With `untilWritten` the time runs until they are, too.
void deleteTask(benchmark::State& state, bool untilWritten) {
    BenchProgram program(int(state.range(0)));
    MainWindow& main = program.start();
    for (auto _ : state) {
        state.PauseTiming();
        const int middle = main.tasks().count() / 2;
        const QString display = main.tasks().display(middle);
        const QString record = main.tasks().record(middle);
        main.selectTask(middle);
        state.ResumeTiming();
        main.pendingTasks().deleteSelectedTask();
        if (untilWritten)
            main.store().finishBackgroundWork();
        state.PauseTiming();
        main.store().finishBackgroundWork();
        // Put the task back so every round deletes from the same number.
        main.tasks().insertSorted(display, record);
        main.store().appendRecord(record);
        state.ResumeTiming();
    }
}

// Keeps, for every benchmark, the best of its repetitions' mean times: on a
// shared machine the least disturbed repetition is the truest figure.
class Collector final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations <= 0)
                continue;
            const double ms = run.real_accumulated_time * 1e3 / double(run.iterations);
            const std::string name = run.run_name.str();
            const auto it = millis.find(name);
            if (it == millis.end() || ms < it->second)
                millis[name] = ms;
        }
    }
    std::map<std::string, double> millis;
};

struct Target {
    std::string what;
    double value;
    double limit;
    bool holds() const { return value >= 0 && value <= limit; }
};

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform has no tray; its warning would drown the table.
    if (!qEnvironmentVariableIsSet("QT_LOGGING_RULES"))
        qputenv("QT_LOGGING_RULES", "qt.core.qobject.connect.warning=false");
    QApplication app(argc, argv);
    bool wholeProgram = true;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::string(argv[i]) == "--no-whole-program")
            wholeProgram = false;
        else if (std::string(argv[i]) == "--no-repeating-tasks")
            withRepeatingTasks = false;
        else
            args.push_back(argv[i]);
    }
    // Five short repetitions of each, unless the command line says otherwise.
    static char repetitions[] = "--benchmark_repetitions=5";
    static char minTime[] = "--benchmark_min_time=0.1";
    args.insert(args.begin() + 1, {repetitions, minTime});
    int benchArgc = int(args.size());
    benchmark::Initialize(&benchArgc, args.data());

    for (int size : kSizes) {
        benchmark::RegisterBenchmark("floor_read", floorRead)
            ->Arg(size)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("startup_load", startupLoad)
            ->Arg(size)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("rebuild", rebuild)->Arg(size)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("due_check_none", dueCheckNoneDue)
            ->Arg(size)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("due_check_one", dueCheckOneDue)
            ->Arg(size)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("due_check_day_gap", dueCheckAfterDayGap, false)
        ->Arg(100000)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("due_check_day_gap_raising", dueCheckAfterDayGap, true)
        ->Arg(100000)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("rebuild_unordered_file", rebuildShuffled)
        ->Arg(100000)
        ->Unit(benchmark::kMillisecond);
    if (withRepeatingTasks)
        benchmark::RegisterBenchmark("due_check_one_repeating", dueCheckOneRepeating)
            ->Arg(10000)
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("save", saveTask)->Arg(10000)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("delete", deleteTask, false)
        ->Arg(10000)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("delete_until_written", deleteTask, true)
        ->Arg(10000)
        ->Unit(benchmark::kMillisecond);

    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    auto ms = [&](const std::string& name) {
        const auto it = collector.millis.find(name);
        return it == collector.millis.end() ? -1.0 : it->second;
    };

    std::vector<Target> targets;
    auto ratio = [](double a, double b) { return a < 0 || b <= 0 ? -1.0 : a / b; };
    targets.push_back(
        {"rebuild 100k / floor 100k", ratio(ms("rebuild/100000"), ms("floor_read/100000")), 3.0});
    targets.push_back(
        {"rebuild 100k / rebuild 10k", ratio(ms("rebuild/100000"), ms("rebuild/10000")), 12.0});
    targets.push_back({"due check 100k, none due / floor 100k",
                       ratio(ms("due_check_none/100000"), ms("floor_read/100000")), 1.0});
    targets.push_back({"due check 100k, one due / floor 100k",
                       ratio(ms("due_check_one/100000"), ms("floor_read/100000")), 1.0});
    targets.push_back({"due check 100k after a day-long gap / floor 100k",
                       ratio(ms("due_check_day_gap/100000"), ms("floor_read/100000")), 1.0});
    targets.push_back(
        {"save at 10k / rebuild 10k", ratio(ms("save/10000"), ms("rebuild/10000")), 1.0});
    targets.push_back(
        {"delete at 10k / rebuild 10k", ratio(ms("delete/10000"), ms("rebuild/10000")), 1.0});
    // A repeating task's raise writes, besides what any raise writes (the
    // position file, the task file), the next occurrence's note and the side
    // file twice (the new task's rule before the task file, the raised one's
    // after it); each replacement waits for the disk.
    if (withRepeatingTasks)
        targets.push_back({"raise at 10k, repeating / not repeating",
                           ratio(ms("due_check_one_repeating/10000"), ms("due_check_one/10000")),
                           3.0});

    if (wholeProgram && desktopToolsAvailable()) {
        const int idle = 10, minute = 60, starts = 5;
        std::printf("\nWhole program on a virtual display (start-up: best of %d starts; then %d s "
                    "idle, then %d s counting)...\n",
                    starts, idle, minute);
        std::fflush(stdout);
        const ProgramFigures bare = measureProgram(VELMORICI_BARE_PROGRAM, {}, "tray icon shown", 0,
                                                   0, idle, minute, starts);
        const ProgramFigures empty = measureProgram(VELMORICI_PROGRAM, {}, "start-up finished",
                                                    3000, 0, idle, minute, starts);
        const ProgramFigures full = measureProgram(VELMORICI_PROGRAM, {}, "start-up finished", 3000,
                                                   10000, idle, minute, starts);
        std::printf("%-28s %12s %12s %12s %12s\n", "program", "start-up ms", "resident MB",
                    "switches/min", "main thread");
        auto row = [](const char* name, const ProgramFigures& f) {
            std::printf("%-28s %12.1f %12.1f %12ld %12ld\n", name, f.startupMs, f.residentMb,
                        f.contextSwitches, f.mainThreadSwitches);
        };
        row("bare Qt tray program", bare);
        row("Velmorıcı, no tasks", empty);
        row("Velmorıcı, 10,000 tasks", full);
        targets.push_back(
            {"resident memory 10k / bare", ratio(full.residentMb, bare.residentMb), 1.3});
        targets.push_back(
            {"start-up 10k (splash excluded) / bare", ratio(full.startupMs, bare.startupMs), 1.5});
        // Idle, the program's own thread wakes for its two timers only: the
        // due check four times a minute and the rebuild twice, at most six
        // wake-ups when the two never fall together. Qt's helper threads
        // answer the X server and the session bus, as in the bare program.
        targets.push_back({"idle wake-ups/min of the main thread, 10k",
                           full.mainThreadSwitches < 0 ? -1.0 : double(full.mainThreadSwitches),
                           60.0 / 15 + 60.0 / 30});
    }

    // Figures that are no target but tell what the targets leave out: the
    // rebuild of a file that changed, which loads it in full, a deletion
    // until its files are written on their own thread, and a day's tasks
    // coming up together after a day-long sleep (a window each).
    std::printf("\n%-44s %10s\n", "for comparison", "ms");
    for (const char* name : {"floor_read/10000", "rebuild/10000", "rebuild_unordered_file/100000",
                             "delete_until_written/10000", "due_check_day_gap_raising/100000",
                             "due_check_one_repeating/10000"})
        std::printf("%-44s %10.3f\n", name, ms(name));

    std::printf("\n%-44s %10s %8s  %s\n", "target", "ratio", "limit", "holds");
    bool all = true;
    for (const Target& t : targets) {
        std::printf("%-44s %10.3f %8.2f  %s\n", t.what.c_str(), t.value, t.limit,
                    t.holds() ? "yes" : "NO");
        all = all && t.holds();
    }
    std::printf("\n%s\n", all ? "All targets hold." : "Some targets do not hold.");
    return all ? 0 : 1;
}
