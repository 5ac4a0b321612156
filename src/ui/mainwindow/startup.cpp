// The start-up sequence of the main window.
#include "core/common/numeric.h"
#include "core/settings/marker.h"
#include "core/store/taskloading.h"
#include "core/store/taskrecord.h"
#include "ui/common/monthcalendar.h"
#include "ui/common/notebox.h"
#include "ui/mainwindow/composerpanel.h"
#include "ui/mainwindow/mainwindow.h"
#include "ui/mainwindow/settingspanel.h"
#include "ui/mainwindow/traypresence.h"
#include "ui/reminders/reminderwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QTimer>

Q_LOGGING_CATEGORY(lcStartup, "velmorici.startup", QtWarningMsg)

namespace {

QString twoDigitItem(int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// A check box takes 0 (unticked), 1 (ticked) and 2 (grey) only.
void setCheckFromText(QCheckBox* box, const QString& text) {
    switch (wholeNumberOf(text)) {
    case 0:
        box->setCheckState(Qt::Unchecked);
        break;
    case 1:
        box->setCheckState(Qt::Checked);
        break;
    case 2:
        box->setCheckState(Qt::PartiallyChecked);
        break;
    default:
        throw makeFailure(FailureCode::InvalidPropertyValue);
    }
}

} // namespace

bool MainWindow::Form_Load() {
    Timer1->start();
    Timer2->start();
    // A second copy leaves everything as it found it.
    if (!services_.singleInstance.acquire()) {
        Timer1->stop();
        Timer2->stop();
        ask(Prompt{QStringLiteral("Velmorıcı programı zaten çalışıyor!"), std::nullopt,
                   PromptButtons::Ok, PromptIcon::Exclamation, std::nullopt});
        services_.endProgram(0);
        return false;
    }
    settingsMode_ = services_.commandLine == QLatin1String("ayarla");
    applyLayout(settingsMode_);
    try {
        runStartupSteps();
    } catch (const Failure& failure) {
        startupFailed(failure);
        return settingsMode_;
    }
    if (anyPastAtStart_)
        openPastTaskNotice();
    qCDebug(lcStartup) << "start-up finished";
    return true;
}

void MainWindow::runStartupSteps() {
    veriyolu->setText(services_.settings.dataFolder());
    takeDataFolderFromBox();
    tray_->addIcon();
    tray_->hideMainWindow();
    Label3->setText(dateAndTimeCaption(services_.clock));

    const QString soundState = services_.settings.soundState();
    const QString loopInterval = services_.settings.loopInterval();
    const QString autostartConsent = services_.settings.autostartConsent();
    setCheckFromText(Check1, soundState);
    setCheckFromText(Check2, autostartConsent);
    Text1->setText(loopInterval);

    Rich1->clear();
    tasks_.clear();
    // The default folder lies in the user's data folder, which a new account
    // may not have yet; it plays the part of a drive root that always exists.
    if (store_.folder() == defaultDataFolder())
        QDir().mkpath(QFileInfo(QDir::cleanPath(store_.folder())).path());
    store_.prepareFolder();
    tray_->setLinkCaptions();
    settingsPanel_->applySoundBoxState();

    const ProgramPath& program = services_.programPath;
    processMarker(program.folder, [this, &program] {
        services_.settings.write(SettingKeys::startSection(), SettingKeys::autostartConsent(),
                                 QStringLiteral("1"));
        writeAutostartEntry(services_.autostart, program.path);
    });

    Combo1->clear();
    Combo2->clear();
    for (int hour = 0; hour < 24; ++hour)
        Combo1->addItem(twoDigitItem(hour));
    for (int minute = 0; minute < 60; ++minute)
        Combo2->addItem(twoDigitItem(minute));
    const QDateTime now = services_.clock.now();
    goster1->setSelectedDate(now.date());
    Combo1->setCurrentIndex(now.time().hour());
    Combo2->setCurrentIndex(now.time().minute());
    composer_->writeDateTimeCaption();

    loadPendingTasks();
    goster1->setSelectedDate(services_.clock.now().date());
    writeCountRecorded();
}

void MainWindow::loadPendingTasks() {
    const QByteArray file = store_.readTaskFile();
    // A line that is no date stops the start like any other failure.
    LoadedTasks loaded =
        loadTaskFile(file, services_.clock.now(), [](const Failure& failure) { throw failure; });
    anyPastAtStart_ = loaded.anyPast;
    tasks_.replaceAll(std::move(loaded.entries));
}

void MainWindow::startupFailed(const Failure& failure) {
    if (settingsMode_) {
        // Settings mode stays up so the settings can be repaired.
        Timer2->stop();
        applyLayout(true);
        return;
    }
    if (isDataSourceUnreachable(failure.code)) {
        ask(Prompt{QStringLiteral("Velmorıcı veri kaynağına erişemiyor!\r\n"
                                  "Lütfen veri kaynağının erişilebilir olduğunu kontrol ediniz."
                                  "Programı yeniden başlatmanız gerekebilir !"),
                   QStringLiteral("Önemli HATA"), PromptButtons::Ok, PromptIcon::Critical,
                   std::nullopt});
    } else {
        ask(Prompt{QStringLiteral("Hata no : %1 - %2 - %3")
                       .arg(failure.code)
                       .arg(failure.source, failure.description),
                   std::nullopt, PromptButtons::Ok, PromptIcon::None, std::nullopt});
    }
    Timer1->stop();
    Timer2->stop();
    tray_->removeIcon();
    services_.endProgram(1);
}

void MainWindow::openPastTaskNotice() {
    auto* notice = new ReminderWindow(*this);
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
