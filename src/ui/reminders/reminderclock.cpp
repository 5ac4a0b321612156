#include "ui/reminders/reminderclock.h"

#include "core/reminders/beepplan.h"
#include "core/reminders/duecheck.h"
#include "core/reminders/skipfailure.h"
#include "core/store/taskloading.h"
#include "core/store/taskrecord.h"
#include "core/store/taskstore.h"
#include "ui/common/monthcalendar.h"
#include "ui/common/notebox.h"
#include "ui/mainwindow/mainwindow.h"
#include "ui/mainwindow/traypresence.h"
#include "ui/reminders/reminderwindow.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTimer>
#include <algorithm>
#include <optional>

ReminderClock::ReminderClock(MainWindow& main) : QObject(&main), main_(main) {
    connect(main_.Timer1, &QTimer::timeout, this, &ReminderClock::Timer1_Timer);
    connect(main_.Timer2, &QTimer::timeout, this, &ReminderClock::Timer2_Timer);
}

QString ReminderClock::unreadableNoteText() {
    return QStringLiteral("Bu görevin notu okunamadı: not dosyası silinmiş ya da veri yoluna "
                          "erişilemiyor olabilir.");
}

void ReminderClock::Timer1_Timer() {
    runDueCheck(main_.tasks(), main_.services().clock.now(),
                [this](int position, const QString& record) { raiseDueTask(position, record); });
    main_.Label3->setText(dateAndTimeCaption(main_.services().clock));
}

void ReminderClock::raiseDueTask(int position, const QString& record) {
    currentTaskNumber_ = taskNumberOf(record);
    try {
        main_.Rich1->setNoteText(main_.store().readNote(currentTaskNumber_));
        currentNote_ = main_.Rich1->noteText();
    } catch (const Failure&) {
        // The reminder must still come up at its minute; the composer's note
        // box keeps what the user may be writing there.
        currentNote_ = unreadableNoteText();
    }
    heldPosition_ = position;
    try {
        main_.store().writePosition(position);
        positionFileWritten_ = true;
    } catch (const Failure&) {
        // A stale position file would remove some other task.
        positionFileWritten_ = false;
    }
    notgoster();
}

void ReminderClock::notgoster() {
    int position = heldPosition_;
    if (positionFileWritten_) {
        try {
            position = main_.store().readPosition();
        } catch (const Failure&) {
            position = heldPosition_;
        }
    }

    auto* window = new ReminderWindow(main_);
    latestReminder_ = window;
    const Clock& clock = main_.services().clock;
    const QString today = todayText(clock);
    const QString time = clockText(clock);
    const QString hour = time.left(2);
    const QString minute = time.mid(3, 2);
    window->Label1->setText(today + hour + minute + currentTaskNumber_);
    window->Label2->setText(today + QStringLiteral(" - ") + hour + QLatin1Char(':') + minute +
                            QStringLiteral(" Görevinin içeriği..."));
    window->Text1->setNoteText(currentNote_);

    runSkippingFailure([window] { window->showOnTopWithoutActivation(); });
    runSkippingFailure([this, position] { main_.tasks().removeAt(position); });
    runSkippingFailure([this] { main_.store().rewriteListed(main_.tasks().entries()); });
    runSkippingFailure([this] {
        if (main_.Check1->checkState() == Qt::Checked)
            sesver(sweepLimitFromText(main_.Text1->text()));
    });
}

void ReminderClock::sesver(int limit) {
    // The settings panel accepts no interval above 10000 (101 tones); a
    // larger number reaches here only from a settings file edited by hand,
    // and would otherwise beep for hours.
    constexpr int kLargestLoopInterval = 10000;
    const QVector<int> plan = beepPlan(std::min(limit, kLargestLoopInterval));
    if (plan.isEmpty())
        return;
    // The output plays the tones away from the window events, one sweep after
    // the other, so the reminder windows stay usable while it sounds.
    main_.services().tones.playSweep(plan, kToneMilliseconds);
}

void ReminderClock::Timer2_Timer() {
    // While a rebuild waits on a message box the ticks go on; a further
    // rebuild would stack one more box every 30 seconds on the unanswered
    // one, and the waiting rebuild finishes the work anyway.
    if (rebuilding_)
        return;
    rebuilding_ = true;
    const auto done = qScopeGuard([this] { rebuilding_ = false; });

    main_.Label10->setVisible(true);
    QByteArray file;
    try {
        file = main_.store().readTaskFile();
    } catch (const Failure& failure) {
        main_.tasks().clear();
        rebuildFailed(failure);
        // Reading on from a file that never opened fails as a bad file number.
        if (!isDataSourceUnreachable(failure.code))
            rebuildFailed(makeFailure(FailureCode::BadFileNameOrNumber));
        return;
    }

    const QDateTime now = main_.services().clock.now();
    // Between changes the file holds just what the lists hold: then only the
    // past marks can differ, and the lists are not made anew.
    if (main_.tasks().refreshFromSameFile(file, now)) {
        main_.goster1->setSelectedDate(now.date());
        main_.Label10->setVisible(false);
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
    main_.tasks().replaceAll(std::move(loaded.entries));
    // Only the first such line is reported: one box per line would keep the
    // user clicking OK through a damaged file of thousands of lines, every
    // 30 seconds. All of them are listed all the same.
    if (firstBadLine)
        rebuildFailed(*firstBadLine);

    main_.goster1->setSelectedDate(now.date());
    main_.Label10->setVisible(false);
}

void ReminderClock::rebuildFailed(const Failure& failure) {
    if (isDataSourceUnreachable(failure.code)) {
        endForUnreachableData();
        return;
    }
    main_.ask(Prompt{QStringLiteral("Hata no : %1 - %2 - %3")
                         .arg(failure.code)
                         .arg(failure.source, failure.description),
                     std::nullopt, PromptButtons::Ok, PromptIcon::None, std::nullopt});
}

void ReminderClock::endForUnreachableData() {
    main_.ask(Prompt{QStringLiteral("Veri kaynağına erişilemiyor!\r\n"
                                    "Lütfen veri kaynağının erişilebilir olduğunu kontrol ediniz."
                                    "Programı yeniden başlatmanız gerekebilir !"),
                     QStringLiteral("Önemli HATA"), PromptButtons::Ok, PromptIcon::Critical,
                     std::nullopt});
    main_.Timer1->stop();
    main_.Timer2->stop();
    main_.tray().removeIcon();
    main_.services().endProgram(1);
}
