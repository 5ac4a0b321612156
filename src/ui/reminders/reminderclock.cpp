#include "ui/reminders/reminderclock.h"

#include "core/common/logging.h"
#include "core/reminders/beepplan.h"
#include "core/reminders/duecheck.h"
#include "core/reminders/skipfailure.h"
#include "core/repeat/repeatbook.h"
#include "core/store/taskloading.h"
#include "core/store/taskprompts.h"
#include "core/store/taskrecord.h"
#include "core/store/taskstore.h"
#include "ui/common/namedwidgets.h"
#include "ui/common/placement.h"
#include "ui/common/programcontext.h"
#include "ui/reminders/cascade.h"
#include "ui/reminders/reminderwindow.h"
#include "ui/reminders/reschedulewindow.h"

#include <QGuiApplication>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <optional>

ReminderClock::ReminderClock(ProgramContext& context, QWidget* screenAnchor, QObject* parent)
    : QObject(parent), context_(context), screenAnchor_(screenAnchor) {
    setObjectName(QStringLiteral("reminderClock"));
    Timer1 = named(new QTimer(this), "Timer1");
    Timer1->setInterval(15000);
    Timer2 = named(new QTimer(this), "Timer2");
    Timer2->setInterval(30000);
    // Whole seconds are precision enough for both; rounded to them, the
    // rebuild falls on the same wake-up as every second due check, so the
    // program wakes four times a minute while it waits.
    Timer1->setTimerType(Qt::VeryCoarseTimer);
    Timer2->setTimerType(Qt::VeryCoarseTimer);
    connect(Timer1, &QTimer::timeout, this, &ReminderClock::checkDueTasks);
    connect(Timer2, &QTimer::timeout, this, &ReminderClock::rebuildLists);
    if (WakeSignal* wake = context_.services().wakeSignal)
        connect(wake, &WakeSignal::woke, this, &ReminderClock::checkDueTasks);
}

ReminderWindow* ReminderClock::latestReminder() const {
    return latestReminder_;
}

void ReminderClock::start() {
    lastCheckedMinute_ = wallMinuteOf(context_.clock().now());
    Timer1->start();
    Timer2->start();
    if (WakeSignal* wake = context_.services().wakeSignal)
        wake->listen();
}

void ReminderClock::stop() {
    Timer1->stop();
    Timer2->stop();
}

void ReminderClock::stopRebuilding() {
    Timer2->stop();
}

void ReminderClock::tieToClock(QWidget* window) {
    connect(this, &QObject::destroyed, window, [window] { delete window; });
}

QString ReminderClock::unreadableNoteText() {
    return QStringLiteral("Bu görevin notu okunamadı: not dosyası silinmiş ya da veri yoluna "
                          "erişilemiyor olabilir.");
}

void ReminderClock::checkDueTasks() {
    const QDateTime now = context_.clock().now();
    const std::optional<WallMinute> previous = std::exchange(lastCheckedMinute_, wallMinuteOf(now));
    const QVector<int> due =
        dueTaskPositions(context_.tasks(), now, dueSpanOf(previous, wallMinuteOf(now)));
    if (!due.isEmpty()) {
        QStringList records;
        records.reserve(due.size());
        for (int position : due)
            records.append(context_.tasks().record(position));
        {
            // The tasks leave the lists together after the last raise, so
            // every position handed over stands as the check found it.
            const QScopedValueRollback<bool> batch(raisingBatch_, true);
            for (qsizetype k = 0; k < due.size(); ++k) {
                // A task whose record stayed in the task file is listed
                // again by the rebuild, but comes up only once.
                if (raised_.markRaised(records[k]))
                    raiseDueTask(due[k], records[k]);
            }
        }
        finishRaising();
    }
    Q_EMIT clockCaptionChanged(dateAndTimeCaption(context_.clock()));
}

namespace {

// The zone whose changes of clocks a repeating task's times follow.
QTimeZone localZone() {
    return QTimeZone::systemTimeZone();
}

} // namespace

void ReminderClock::raiseDueTask(int position, const QString& record) {
    currentRecord_ = record;
    currentTaskNumber_ = taskNumberOf(record);
    nextOccurrence_.reset();
    bool noteRead = false;
    try {
        currentNote_ = context_.store().readNote(currentTaskNumber_);
        noteRead = true;
        Q_EMIT dueNoteLoaded(currentNote_);
    } catch (const Failure& failure) {
        // The reminder must still come up at its minute; the composer's note
        // box keeps what the user may be writing there.
        qCDebug(lcReminders) << "note of task" << currentTaskNumber_
                             << "unreadable:" << failure.number() << failure.description;
        currentNote_ = unreadableNoteText();
    }
    // A repeating task's next occurrence is written before the raised task
    // leaves the task file, so the series goes on whatever happens next.
    // Without its note it waits: "&Sil" passes it on then.
    if (noteRead && context_.repeats().repeats(currentTaskNumber_)) {
        const QDateTime now = context_.clock().now();
        runSkippingFailure([&] {
            nextOccurrence_ = context_.repeats().writeNextOccurrence(
                context_.store(), currentTaskNumber_, currentNote_, WallTime::ofRecord(record, now),
                WallTime::of(now), localZone(), now.time().msecsSinceStartOfDay());
        });
    }
    heldPosition_ = position;
    try {
        context_.store().writePosition(position);
        positionFileWritten_ = true;
    } catch (const Failure& failure) {
        // A stale position file would remove some other task.
        qCDebug(lcReminders) << "position file not written:" << failure.number();
        positionFileWritten_ = false;
    }
    raiseReminder();
}

void ReminderClock::raiseReminder() {
    int position = heldPosition_;
    if (positionFileWritten_) {
        try {
            position = context_.store().readPosition();
        } catch (const Failure& failure) {
            qCDebug(lcReminders) << "position file not read back:" << failure.number();
            position = heldPosition_;
        }
    }

    auto* window = new ReminderWindow(context_);
    tieToClock(window);
    connect(window, &ReminderWindow::taskDeleted, this, &ReminderClock::reminderAnswered);
    connect(window, &ReminderWindow::deletingTask, this, &ReminderClock::passOnRepeatOfDeleted);
    connect(window, &ReminderWindow::rescheduleRequested, this,
            &ReminderClock::openRescheduleWindow);
    latestReminder_ = window;
    // A task raised after its minute shows its own date and time, not the
    // moment it came up.
    window->showTask(raisedTask(), currentNote_);

    runSkippingFailure([this, window] { placeInCascade(window); });
    runSkippingFailure([window] { window->showOnTopWithoutActivation(); });
    runSkippingFailure([window] { window->callForAttention(); });
    runSkippingFailure([this, window] { notifyDesktop(window); });
    // The record is kept aside before it leaves the task file, so a program
    // ended while the reminder is open finds the task again at its next start.
    runSkippingFailure([this] { context_.store().holdRaised(currentRecord_); });
    leavingPositions_.append(position);
    leavingRecords_.append(currentRecord_);
    if (std::optional<QString> next = std::exchange(nextOccurrence_, std::nullopt))
        comingOccurrences_.append({currentTaskNumber_, std::move(*next)});
    if (!raisingBatch_)
        finishRaising();
}

void ReminderClock::finishRaising() {
    const QVector<int> raised = std::exchange(leavingPositions_, {});
    const QStringList records = std::exchange(leavingRecords_, {});
    if (raised.isEmpty())
        return;
    const QVector<ComingOccurrence> coming = std::exchange(comingOccurrences_, {});
    QStringList raisedNumbers;
    for (int position : raised)
        if (position >= 0 && position < context_.tasks().count())
            raisedNumbers.append(taskNumberOf(context_.tasks().record(position)));
    runSkippingFailure([this, raised] {
        QVector<int> positions = raised;
        std::sort(positions.begin(), positions.end());
        positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
        context_.tasks().removePositions(positions);
    });
    // The next occurrences join the lists only now, so every position the
    // due check handed over stood as it found it.
    QStringList added;
    for (const ComingOccurrence& next : coming) {
        added.append(next.record);
        runSkippingFailure([&] {
            context_.tasks().insertSorted(TaskRecord::fromLine(next.record).display(), next.record);
        });
    }
    std::optional<Failure> removalFailed;
    try {
        // The records go from the file as it is now, keeping whatever the
        // user changed in it by hand since the last rebuild, and the next
        // occurrences come in the same replacement.
        const QByteArray file = context_.store().changeRecords(records, added);
        // Unless someone else changed the file since the program last read
        // or wrote it, the lists already hold what it holds.
        if (context_.store().lastChangeMetOtherEdits())
            runSkippingFailure(
                [&] { followTaskFile(context_.tasks(), file, context_.clock().now()); });
    } catch (const Failure& failure) {
        removalFailed = failure;
    }
    // Each series now lives in its next occurrence alone.
    if (!removalFailed)
        for (const ComingOccurrence& next : coming)
            runSkippingFailure(
                [&] { context_.repeats().removeRule(context_.store(), next.raisedNumber); });
    // A sweep for every reminder, one after the other, as when they come up
    // a tick apart.
    for (qsizetype i = 0; i < raised.size(); ++i)
        runSkippingFailure([this] {
            if (!soundChoice_)
                return;
            if (const std::optional<QString> interval = soundChoice_())
                playSweep(sweepLimitFromText(*interval));
        });
    // An edit form open for a raised task would otherwise write it back.
    for (const QString& number : raisedNumbers)
        if (RescheduleWindow* form = editWindowOf(number))
            runSkippingFailure([form] { form->closeBecauseDue(); });
    // The reminders are up; records that stay in the file are said once, and
    // their tasks are not raised again while the program runs.
    if (removalFailed)
        context_.ask(raisedRecordKeptPrompt(*removalFailed, context_.store().folder()));
}

TaskRecord ReminderClock::raisedTask() const {
    const QStringView record(currentRecord_);
    const std::optional<QDate> date = dateFromText(normaliseDateText(record.left(10)));
    const Clock& clock = context_.clock();
    if (!date) {
        const QString time = clockText(clock);
        return TaskRecord{todayText(clock), time.left(2), time.mid(3, 2), currentTaskNumber_};
    }
    return TaskRecord{dateText(*date), record.mid(10, 2).toString(), record.mid(12, 2).toString(),
                      currentTaskNumber_};
}

void ReminderClock::placeInCascade(ReminderWindow* window) {
    qsizetype slot = 0;
    while (slot < cascade_.size() && cascade_[slot] && cascade_[slot]->isVisible())
        ++slot;
    if (slot == cascade_.size())
        cascade_.append(window);
    else
        cascade_[slot] = window;
    // The reminders come up on the screen the user is looking at: where the
    // pointer is, else the main window's.
    QScreen* screen = screenUnderPointer();
    if (!screen && screenAnchor_)
        screen = screenAnchor_->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // Laid out from its font before it is first shown, so its size is known;
    // the frame is not, and room is left for a title bar and borders.
    window->setScreen(screen);
    window->adjustSize();
    constexpr int kFrameAllowance = 40;
    const QSize frame = window->size() + QSize(kFrameAllowance / 4, kFrameAllowance);
    window->move(cascadePosition(screen->availableGeometry(), frame, int(slot)));
}

void ReminderClock::notifyDesktop(ReminderWindow* window) {
    DesktopNotifier* notifier = context_.services().notifier;
    if (!notifier)
        return;
    const TaskRecord& task = window->task();
    const QString firstLine = currentNote_.section(QLatin1Char('\n'), 0, 0).trimmed();
    const quint64 handle =
        notifier->notify(window->windowTitle(),
                         task.dateText + QStringLiteral(" - ") + task.hourText + QLatin1Char(':') +
                             task.minuteText + QLatin1Char('\n') + firstLine);
    // Answering the reminder closes its window; so does the end of the
    // program, which leaves no reminder to point to either.
    auto withdraw = [notifier, handle] { notifier->withdraw(handle); };
    connect(window, &ReminderWindow::taskDeleted, window, withdraw);
    connect(window, &ReminderWindow::rescheduleRequested, window, withdraw);
    connect(window, &QObject::destroyed, window, withdraw);
}

void ReminderClock::openRescheduleWindow(const TaskRecord& task, const QString& note) {
    // Every task handed over gets a rescheduling window of its own, so a
    // second hand-over never overwrites a task waiting for its confirmation.
    RescheduleWindow* form = nullptr;
    runSkippingFailure([&] {
        Q_EMIT mainWindowToHide();
        form = new RescheduleWindow(context_);
        tieToClock(form);
        connect(form, &RescheduleWindow::rescheduled, this, &ReminderClock::reminderAnswered);
        // Its new moment is a reminder of its own.
        connect(form, &RescheduleWindow::rescheduled, this,
                [this, number = task.numberText] { raised_.forgetTask(number); });
        form->showOnTopWithoutActivation(screenAnchor_ ? screenAnchor_->screen() : nullptr);
    });
    if (form)
        runSkippingFailure([&] { form->showTask(task, note); });
    runSkippingFailure([&] { Q_EMIT countChanged(); });
}

void ReminderClock::passOnRepeatOfDeleted(const TaskRecord& task, const QString& note) {
    RepeatBook& repeats = context_.repeats();
    if (!repeats.repeats(task.numberText))
        return;
    const QDateTime now = context_.clock().now();
    std::optional<QString> next;
    if (!runSkippingFailure([&] {
            next = repeats.writeNextOccurrence(context_.store(), task.numberText, note,
                                               WallTime::of(now), WallTime::of(now), localZone(),
                                               now.time().msecsSinceStartOfDay());
        }) ||
        !next)
        return;
    context_.tasks().insertSorted(TaskRecord::fromLine(*next).display(), *next);
    if (runSkippingFailure([&] { context_.store().appendRecord(*next); }))
        runSkippingFailure([&] { repeats.removeRule(context_.store(), task.numberText); });
}

void ReminderClock::openEditWindow(const QString& record) {
    const QString number = taskNumberOf(record);
    if (RescheduleWindow* open = editWindowOf(number)) {
        open->raise();
        open->activateWindow();
        return;
    }
    QString note;
    try {
        note = context_.store().readNote(number);
    } catch (const Failure& failure) {
        context_.ask(noteDisplayFailurePrompt(failure));
        return;
    }
    // Forms closed meanwhile leave empty pointers behind.
    editWindows_.removeIf(
        [](const auto& it) { return it.value().isNull() || !it.value()->isVisible(); });
    auto* form = new RescheduleWindow(context_);
    tieToClock(form);
    editWindows_.insert(number, form);
    connect(form, &RescheduleWindow::edited, this, &ReminderClock::taskEdited);
    form->showTaskForEditing(TaskRecord::fromLine(record), note, context_.repeats().ruleOf(number));
    // Over the main window it was opened from, wholly on that screen.
    if (screenAnchor_) {
        if (QScreen* screen = screenAnchor_->screen()) {
            form->setScreen(screen);
            form->adjustSize();
            QRect placed = form->rect();
            placed.moveCenter(screenAnchor_->frameGeometry().center());
            form->move(keptInside(screen->availableGeometry(), form->size(), placed.topLeft()));
        }
    }
    form->show();
    keepOnScreenOnceFramed(form);
    form->raise();
    form->activateWindow();
}

RescheduleWindow* ReminderClock::editWindowOf(const QString& taskNumber) const {
    // A closed form lingers until its deletion comes round.
    RescheduleWindow* form = editWindows_.value(taskNumber);
    return form && form->isVisible() ? form : nullptr;
}

void ReminderClock::reloadRepeatRules() {
    std::optional<RepeatFileProblem> problem;
    try {
        problem = context_.repeats().reload(context_.store());
    } catch (const Failure& failure) {
        // The rules read last stay; the task file's own handling reports an
        // unreachable folder.
        qCDebug(lcReminders) << "side file unreadable:" << failure.number();
        return;
    }
    if (!problem)
        return;
    context_.ask(Prompt{
        QStringLiteral("Tekrar dosyasının (%1) %2. satırı okunamadı:\r\n%3\r\n"
                       "Bu satır ve okunamayan başka satırlar yok sayıldı; görevlerin kendisi "
                       "olduğu gibi duruyor.")
            .arg(TaskStore::repeatFileName())
            .arg(problem->lineNumber)
            .arg(problem->line.left(80)),
        QStringLiteral("Tekrar dosyası"), PromptButtons::Ok, PromptIcon::Exclamation,
        std::nullopt});
}

void ReminderClock::playSweep(int limit) {
    // The settings panel accepts no interval above 10000 (101 tones); a
    // larger number reaches here only from a settings file edited by hand,
    // and would otherwise beep for hours.
    constexpr int kLargestLoopInterval = 10000;
    const QVector<int> plan = beepPlan(std::min(limit, kLargestLoopInterval));
    if (plan.isEmpty())
        return;
    // The output plays the tones away from the window events, one sweep after
    // the other, so the reminder windows stay usable while it sounds.
    context_.services().tones.playSweep(plan, kToneMilliseconds);
}

void ReminderClock::rebuildLists() {
    // While a rebuild waits on a message box the ticks go on; a further
    // rebuild would stack one more box every 30 seconds on the unanswered
    // one, and the waiting rebuild finishes the work anyway.
    if (rebuilding_)
        return;
    rebuilding_ = true;
    const auto done = qScopeGuard([this] { rebuilding_ = false; });

    Q_EMIT rebuildRunning(true);
    QByteArray file;
    try {
        file = context_.store().readTaskFile();
    } catch (const Failure& failure) {
        context_.tasks().clear();
        rebuildFailed(failure);
        // Reading on from a file that never opened fails as a bad file number.
        if (!isDataSourceUnreachable(failure.code))
            rebuildFailed(makeFailure(FailureCode::BadFileNameOrNumber));
        return;
    }

    const QDateTime now = context_.clock().now();
    // Between changes the file holds just what the lists hold: then only the
    // past marks can differ, and the lists are not made anew.
    if (context_.tasks().refreshFromSameFile(file, now)) {
        reloadRepeatRules();
        Q_EMIT listsRebuilt(now.date());
        Q_EMIT rebuildRunning(false);
        return;
    }

    // The lines are read and the lists filled in one go, and only then are the
    // messages about lines that are no date shown: a due check running while
    // such a message waits sees whole lists, and rewriting the task file from
    // them drops nothing.
    std::optional<Failure> firstBadLine;
    LoadedTasks loaded = loadTaskFile(file, now, [&firstBadLine](const Failure& f) {
        if (!firstBadLine)
            firstBadLine = f;
    });
    context_.tasks().replaceAll(std::move(loaded.entries));
    // Only the first such line is reported: one box per line would keep the
    // user clicking OK through a damaged file of thousands of lines, every
    // 30 seconds. All of them are listed all the same.
    if (firstBadLine)
        rebuildFailed(*firstBadLine);
    reloadRepeatRules();

    Q_EMIT listsRebuilt(now.date());
    Q_EMIT rebuildRunning(false);
}

void ReminderClock::rebuildFailed(const Failure& failure) {
    if (isDataSourceUnreachable(failure.code)) {
        endForUnreachableData();
        return;
    }
    context_.ask(Prompt{QStringLiteral("Hata no : %1 - %2 - %3")
                            .arg(failure.number())
                            .arg(failure.source, failure.description),
                        std::nullopt, PromptButtons::Ok, PromptIcon::None, std::nullopt});
}

void ReminderClock::endForUnreachableData() {
    context_.ask(Prompt{
        QStringLiteral("Veri kaynağına erişilemiyor!\r\n"
                       "Lütfen veri kaynağının erişilebilir olduğunu kontrol ediniz."
                       "Programı yeniden başlatmanız gerekebilir !"),
        QStringLiteral("Önemli HATA"), PromptButtons::Ok, PromptIcon::Critical, std::nullopt});
    stop();
    Q_EMIT dataSourceLost();
}
