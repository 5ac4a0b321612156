/*
 * Measures a built program the way it runs on a desktop: VirtualDesktop starts a virtual X
 * display, a tray host and a session bus, and launch copies the executable into a temporary home
 * seeded with task and repeat-rule files, starts it there and times it until a given line appears
 * on its stderr. measureProgram launches it several times, keeping the fastest start, then lets
 * the last copy sit idle and reads its resident memory and context switches from /proc. The
 * desktop is declared before the launch in measureProgram, so every launch is killed before the
 * display and bus go.
 */
#include "wholeprogram.h"

#include "core/store/codepage.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <map>
#include <memory>

namespace {

// A virtual display with a tray host, gone when this goes.
class VirtualDesktop {
public:
    VirtualDesktop() {
        QFile::remove(dir_.path() + "/display");
        xvfb_.setProgram(QStringLiteral("Xvfb"));
        // -displayfd 1 makes Xvfb pick a free display number and write it to its stdout, so no
        // fixed number can clash with another server.
        xvfb_.setArguments({"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
        xvfb_.start();
        // With no number within ten seconds display_ stays empty, which measureProgram takes as no
        // desktop.
        if (!xvfb_.waitForReadyRead(10000))
            return;
        // A reply of "99\n" becomes ":99".
        display_ = QStringLiteral(":") + QString::fromLatin1(xvfb_.readLine()).trimmed();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", display_);
        tray_.setProcessEnvironment(env);
        tray_.start(QStringLiteral("trayer"),
                    {"--edge", "top", "--align", "right", "--widthtype", "request", "--height",
                     "24", "--SetDockType", "true"});
        tray_.waitForStarted();
        // A session bus of its own, as a desktop session has.
        QProcess bus;
        // With --fork the started process exits once the daemon is running; the two print options
        // put the address and then the pid on its stdout, read below in that order.
        bus.start(QStringLiteral("dbus-daemon"),
                  {"--session", "--fork", "--print-address=1", "--print-pid=1"});
        if (bus.waitForFinished(10000)) {
            const QList<QByteArray> lines = bus.readAllStandardOutput().split('\n');
            if (lines.size() >= 2) {
                busAddress_ = QString::fromLatin1(lines[0]).trimmed();
                // The forked daemon is no child of this QProcess, so the destructor can reach it
                // only by this pid.
                busPid_ = lines[1].trimmed().toLongLong();
            }
        }
        QThread::msleep(700);
    }
    const QString& busAddress() const { return busAddress_; }
    ~VirtualDesktop() {
        if (busPid_ > 0)
            QProcess::execute(QStringLiteral("kill"), {QString::number(busPid_)});
        tray_.kill();
        tray_.waitForFinished();
        xvfb_.kill();
        xvfb_.waitForFinished();
    }
    const QString& display() const { return display_; }

private:
    QTemporaryDir dir_;
    QProcess xvfb_;
    QProcess tray_;
    QString display_;
    QString busAddress_;
    qint64 busPid_ = 0;
};

// Voluntary and involuntary context switches of every thread, by thread.
std::map<QString, long> contextSwitchesOf(qint64 pid) {
    // Each directory under /proc/<pid>/task is one thread, named by its id; a thread whose status
    // can no longer be opened is skipped.
    std::map<QString, long> byThread;
    QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile status(tasks.filePath(task) + "/status");
        if (!status.open(QIODevice::ReadOnly))
            continue;
        long total = 0;
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("voluntary_ctxt_switches:") ||
                line.startsWith("nonvoluntary_ctxt_switches:"))
                total += line.mid(line.indexOf(':') + 1).trimmed().toLong();
        byThread[task] = total;
    }
    return byThread;
}

// The switches made between two readings by the threads alive at the end;
// a thread that ended in between takes its count with it.
long switchesBetween(const std::map<QString, long>& before, const std::map<QString, long>& after) {
    long total = 0;
    // A thread absent from `before` counts in full: before {100: 50}, after {100: 58, 105: 3}
    // gives 8 + 3 = 11.
    for (const auto& [thread, count] : after) {
        const auto it = before.find(thread);
        total += count - (it == before.end() ? 0 : it->second);
    }
    return total;
}

double residentMbOf(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return -1;
}

void writeFutureTasks(const QString& folder, int count) {
    QDir().mkpath(folder);
    QFile file(folder + "/zamanlar.000");
    file.open(QIODevice::WriteOnly);
    QByteArray content;
    for (int i = 0; i < count; ++i) {
        // Record i = 0 is "01.01.2030" + "10" + "10" + "1000": date, hour 10 to 21, minute 10 to
        // 59, task number from 1000, each line ending in CRLF.
        const QDate date = QDate(2030, 1, 1).addDays(i % 3000);
        content += date.toString("dd.MM.yyyy").toLatin1() + QByteArray::number(10 + i % 12) +
                   QByteArray::number(10 + i % 50) + QByteArray::number(1000 + i) + "\r\n";
    }
    file.write(content);
    // One task in ten repeats.
    QFile side(folder + "/zamanlar.tkr");
    side.open(QIODevice::WriteOnly);
    QByteArray rules;
    // Every tenth task gets a weekly rule keyed by its number, with the same date and time as its
    // record.
    for (int i = 0; i < count; i += 10)
        rules += QByteArray::number(1000 + i) + ";Her hafta;" +
                 QDate(2030, 1, 1).addDays(i % 3000).toString("dd.MM.yyyy").toLatin1() + ';' +
                 QByteArray::number(10 + i % 12) + ':' + QByteArray::number(10 + i % 50) + "\r\n";
    side.write(rules);
}

} // namespace

// Both Xvfb and trayer must be found on the PATH.
bool desktopToolsAvailable() {
    return !QStandardPaths::findExecutable("Xvfb").isEmpty() &&
           !QStandardPaths::findExecutable("trayer").isEmpty();
}

namespace {

// One start of the program in a home of its own, running until dropped.
struct Launch {
    std::unique_ptr<QTemporaryDir> home;
    std::unique_ptr<QTemporaryDir> runtime;
    std::unique_ptr<QProcess> process;
    double startupMs = -1;

    // The process is killed and waited for in the destructor body, before the members' destructors
    // remove its home and runtime folders.
    ~Launch() {
        if (process) {
            process->kill();
            process->waitForFinished();
        }
    }
};

std::unique_ptr<Launch> launch(const VirtualDesktop& desktop, const QString& executable,
                               const QStringList& arguments, const QString& readyLine,
                               double subtractMs, int taskCount) {
    auto run = std::make_unique<Launch>();
    run->home = std::make_unique<QTemporaryDir>();
    const QString home = run->home->path();
    const QString data = home + "/.local/share/Velmor";
    writeFutureTasks(data, taskCount);
    // A desktop session's runtime folder, where the single-copy lock lives,
    // is a memory file system; /dev/shm is one where there is no session.
    const bool memoryFolder = QFileInfo(QStringLiteral("/dev/shm")).isWritable();
    run->runtime =
        memoryFolder ? std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/velmorici-XXXXXX"))
                     : std::make_unique<QTemporaryDir>();
    const QString runtime = run->runtime->path();
    // The runtime folder is made owner-only, as a session's runtime folder is.
    QFile(runtime).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                  QFileDevice::ExeOwner);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", desktop.display());
    env.insert("HOME", home);
    env.insert("XDG_DATA_HOME", home + "/.local/share");
    env.insert("XDG_CONFIG_HOME", home + "/.config");
    env.insert("XDG_RUNTIME_DIR", runtime);
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("QT_LOGGING_RULES", "velmorici.startup.debug=true");
    env.insert("DBUS_SESSION_BUS_ADDRESS", desktop.busAddress());
    env.insert("ALSA_CONFIG_PATH", "/dev/null");

    // Run a copy of the program from its own folder, so its marker file and
    // lock stay inside the temporary home.
    const QString copy = home + "/" + QFileInfo(executable).fileName();
    QFile::copy(executable, copy);

    run->process = std::make_unique<QProcess>();
    QProcess& program = *run->process;
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::SeparateChannels);
    // Reading stderr makes waitForReadyRead wake on the program's log output, where the ready line
    // is looked for.
    program.setReadChannel(QProcess::StandardError);
    QElapsedTimer clock;
    // The clock starts before the process does, so start-up includes creating it.
    clock.start();
    program.start(copy, arguments);
    if (!program.waitForStarted(10000))
        return run;
    QByteArray seen;
    // Polls in 100 ms steps for at most a minute; if the program exits or never prints the line,
    // startupMs stays -1. `seen` accumulates, so a line split across two reads is still found.
    while (clock.elapsed() < 60000) {
        if (!program.waitForReadyRead(100)) {
            if (program.state() != QProcess::Running)
                return run;
            continue;
        }
        seen += program.readAllStandardError();
        if (seen.contains(readyLine.toUtf8())) {
            // subtractMs takes out a known fixed span: 3750 ms elapsed with subtractMs 3000 gives
            // 750.
            run->startupMs = double(clock.nsecsElapsed()) / 1e6 - subtractMs;
            break;
        }
    }
    return run;
}

} // namespace

ProgramFigures measureProgram(const QString& executable, const QStringList& arguments,
                              const QString& readyLine, double subtractMs, int taskCount,
                              int idleSeconds, int switchSeconds, int startupRuns) {
    ProgramFigures figures;
    VirtualDesktop desktop;
    if (desktop.display().isEmpty())
        return figures;
    // On a shared machine the least disturbed start is the truest figure.
    std::unique_ptr<Launch> run;
    // At least one start is made even when startupRuns is zero or less. Resetting first kills the
    // previous copy, so only one copy runs at a time.
    for (int i = 0; i < std::max(1, startupRuns); ++i) {
        run.reset();
        run = launch(desktop, executable, arguments, readyLine, subtractMs, taskCount);
        // One failed start ends the measurement, the idle figures left unmeasured.
        if (run->startupMs < 0)
            return figures;
        if (figures.startupMs < 0 || run->startupMs < figures.startupMs)
            figures.startupMs = run->startupMs;
    }
    // The last start stays for the idle figures.
    const qint64 pid = run->process->processId();
    // The idle wait comes before memory and switches are read, so start-up work is not counted.
    QThread::sleep(idleSeconds);
    figures.residentMb = residentMbOf(pid);
    const auto before = contextSwitchesOf(pid);
    QThread::sleep(switchSeconds);
    const auto after = contextSwitchesOf(pid);
    figures.contextSwitches = switchesBetween(before, after);
    // The main thread's id is the process id, so its task directory bears the pid as its name.
    const QString mainThread = QString::number(pid);
    // Counted only if the main thread was seen in both readings.
    if (before.count(mainThread) && after.count(mainThread))
        figures.mainThreadSwitches = after.at(mainThread) - before.at(mainThread);
    return figures;
}
