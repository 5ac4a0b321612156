// The start-up sequence of the main window.
#include "core/common/numeric.h"
#include "core/reminders/skipfailure.h"
#include "core/repeat/repeatbook.h"
#include "core/settings/autostart.h"
#include "core/settings/marker.h"
#include "core/store/taskloading.h"
#include "core/store/taskrecord.h"
#include "ui/mainwindow/composerpanel.h"
#include "ui/mainwindow/mainwindow.h"
#include "ui/mainwindow/pendingtaskspanel.h"
#include "ui/mainwindow/settingspanel.h"
#include "ui/mainwindow/traypresence.h"
#include "ui/reminders/reminderclock.h"
#include "ui/reminders/reminderwindow.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcStartup, "velmorici.startup", QtWarningMsg)

namespace {

// Thrown by the start-up steps when another copy works on the data folder
// or no lock at all could be made; the program ends without a trace.
struct StartRefused {
    bool secondCopy;
};

} // namespace

bool MainWindow::start() {
    Services& services = context_.services();
    // A second copy leaves everything as it found it.
    if (!services.singleInstance.acquire()) {
        refuseSecondCopy();
        return false;
    }
    services.singleInstance.answerShowRequests([this] { tray_->showMainWindow(); });
    settingsMode_ = services.commandLine == QLatin1String("ayarla");
    applyLayout(settingsMode_);
    try {
        runStartupSteps();
    } catch (const StartRefused& refused) {
        tray_->removeIcon();
        if (refused.secondCopy) {
            refuseSecondCopy();
        } else {
            context_.ask(Prompt{
                QStringLiteral("Velmorıcı kilit dosyası oluşturamadı!\r\n"
                               "İki kopya aynı görevleri bozmasın diye program başlatılmıyor. "
                               "Lütfen veri klasörünün yazılabilir olduğunu kontrol ediniz."),
                QStringLiteral("Önemli HATA"), PromptButtons::Ok, PromptIcon::Critical,
                std::nullopt});
            services.endProgram(1);
        }
        return false;
    } catch (const Failure& failure) {
        startupFailed(failure);
        return settingsMode_;
    }
    reminderClock_->reloadRepeatRules();
    if (anyPastAtStart_)
        openPastTaskNotice();
    // The clock starts only now: no task is raised and no file written while
    // a start-up box waits, nor by a start that ends.
    reminderClock_->start();
    qCDebug(lcStartup) << "start-up finished";
    return true;
}

void MainWindow::refuseSecondCopy() {
    context_.ask(Prompt{QStringLiteral("Velmorıcı programı zaten çalışıyor!"), std::nullopt,
                        PromptButtons::Ok, PromptIcon::Exclamation, std::nullopt});
    // The user started the program to reach it: on a desktop without a tray
    // this is the way back to a window hidden earlier.
    context_.services().singleInstance.askRunningCopyToShow();
    context_.services().endProgram(0);
}

void MainWindow::lockDataFolder() {
    InstanceLock& lock = context_.services().singleInstance;
    switch (lock.acquireFolder(context_.store().folder())) {
    case InstanceLock::FolderLock::Taken:
        return;
    case InstanceLock::FolderLock::HeldByAnotherCopy:
        throw StartRefused{true};
    case InstanceLock::FolderLock::CannotBeMade:
        // A data folder that cannot take the lock file (read-only) is still
        // guarded by the per-user lock; without either, two copies could
        // rewrite one task file from their own lists.
        if (!lock.holdsUserLock())
            throw StartRefused{false};
        qCDebug(lcStartup) << "data folder not locked; the per-user lock guards it";
        return;
    }
}

void MainWindow::runStartupSteps() {
    Services& services = context_.services();
    TaskStore& store = context_.store();
    // The data folder in use is the stored one, from now until the end; the
    // settings panel's box only edits the stored setting.
    const QString dataFolder = services.settings.dataFolder();
    settingsPanel_->showDataFolder(dataFolder);
    store.setFolder(dataFolder);
    tray_->addIcon();
    tray_->hideMainWindow();
    Label3->setText(dateAndTimeCaption(services.clock));

    const QString soundState = services.settings.soundState();
    const QString loopInterval = services.settings.loopInterval();
    const QString autostartConsent = services.settings.autostartConsent();
    settingsPanel_->showStoredSettings(soundState, loopInterval, autostartConsent);

    composer_->clearNote();
    context_.tasks().clear();
    // The default folder lies in the user's data folder, which a new account
    // may not have yet; it plays the part of a drive root that always exists.
    if (store.folder() == defaultDataFolder())
        QDir().mkpath(QFileInfo(QDir::cleanPath(store.folder())).path());
    store.prepareFolder();
    lockDataFolder();
    // Tasks whose reminder was still open when the program last ended are
    // pending again, listed as past. A repeating one among them handed its
    // rule on to its next occurrence when it was raised: the rules of tasks
    // the task file does not list go first, so it comes back as a one-off.
    if (QFileInfo::exists(store.pathOf(TaskStore::raisedFileName())))
        runSkippingFailure([&] {
            QSet<QString> listed;
            for (const QString& record : store.readRecords())
                listed.insert(taskNumberOf(record));
            context_.repeats().dropUnlisted(store, listed);
        });
    try {
        const QStringList restored = store.restoreRaised();
        if (!restored.isEmpty())
            qCDebug(lcStartup) << "raised tasks put back:" << restored;
    } catch (const Failure& failure) {
        qCDebug(lcStartup) << "raised tasks not put back:" << failure.number()
                           << failure.description;
    }
    writeLinkCaption();
    settingsPanel_->applySoundBoxState();

    const ProgramPath& program = services.programPath;
    // The autostart box shows ticked on a first start; the entry it stands
    // for is made then, so the box tells the truth from the start.
    if (!services.settings.contains(SettingKeys::startSection(), SettingKeys::autostartConsent()) &&
        numericValue(autostartConsent) == 1) {
        services.settings.write(SettingKeys::startSection(), SettingKeys::autostartConsent(),
                                autostartConsent);
        writeAutostartEntry(services.autostart, program.path);
    }
    processMarker(program.folder, [&services, &program] {
        services.settings.write(SettingKeys::startSection(), SettingKeys::autostartConsent(),
                                QStringLiteral("1"));
        writeAutostartEntry(services.autostart, program.path);
    });

    composer_->fillTimeLists(services.clock.now());

    loadPendingTasks();
    composer_->setDate(services.clock.now().date());
    pendingTasks_->writeCountRecorded();
}

void MainWindow::loadPendingTasks() {
    const QByteArray file = context_.store().readTaskFile();
    // A line that is no date stops the start like any other failure.
    LoadedTasks loaded =
        loadTaskFile(file, context_.clock().now(), [](const Failure& failure) { throw failure; });
    anyPastAtStart_ = loaded.anyPast;
    context_.tasks().replaceAll(std::move(loaded.entries));
}

void MainWindow::startupFailed(const Failure& failure) {
    if (settingsMode_) {
        // Settings mode stays up so the settings can be repaired; the due
        // check runs, the rebuild does not.
        reminderClock_->start();
        reminderClock_->stopRebuilding();
        applyLayout(true);
        return;
    }
    if (isDataSourceUnreachable(failure.code)) {
        context_.ask(Prompt{
            QStringLiteral("Velmorıcı veri kaynağına erişemiyor!\r\n"
                           "Lütfen veri kaynağının erişilebilir olduğunu kontrol ediniz."
                           "Programı yeniden başlatmanız gerekebilir !"),
            QStringLiteral("Önemli HATA"), PromptButtons::Ok, PromptIcon::Critical, std::nullopt});
    } else {
        context_.ask(Prompt{QStringLiteral("Hata no : %1 - %2 - %3")
                                .arg(failure.number())
                                .arg(failure.source, failure.description),
                            std::nullopt, PromptButtons::Ok, PromptIcon::None, std::nullopt});
    }
    reminderClock_->stop();
    tray_->removeIcon();
    context_.services().endProgram(1);
}

void MainWindow::openPastTaskNotice() {
    auto* notice = new ReminderWindow(context_);
    // The notice belongs to the program, not to the main window (it stays up
    // while that is hidden), but it does not outlive it.
    connect(this, &QObject::destroyed, notice, [notice] { delete notice; });
    notice->setupNotice(QStringLiteral("Eski görev(ler) bulundu!"),
                        QStringLiteral("Velmorıcı programınız sistem tarihinden eski tarihe veya "
                                       "saate ait görev(ler) tespit etti.") +
                            QStringLiteral("Bu görevleri silmezseniz bilgisayarınız her yeniden "
                                           "açılışında veya programınız her yeniden "
                                           "başlatılışında bu görevler velmorilir. ") +
                            QStringLiteral("Bu görevleri kontrol ettikten sonra silebilirsiniz."));
    startupNotice_ = notice;
    notice->showOnTopWithoutActivation();
}
