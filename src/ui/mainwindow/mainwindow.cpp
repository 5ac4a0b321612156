#include "ui/mainwindow/mainwindow.h"

#include "velmorici_config.h"

#include "ui/common/namedwidgets.h"
#include "ui/common/programicon.h"
#include "ui/mainwindow/composerpanel.h"
#include "ui/mainwindow/pendingtaskspanel.h"
#include "ui/mainwindow/settingspanel.h"
#include "ui/mainwindow/traypresence.h"
#include "ui/reminders/reminderclock.h"
#include "ui/reminders/reminderwindow.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

MainWindow::MainWindow(Services& services, QWidget* parent) : QWidget(parent), context_(services) {
    setObjectName(QStringLiteral("formana"));
    setWindowTitle(QStringLiteral(VELMORICI_NAME));
    setWindowIcon(programIcon());
    buildControls();
    reminderClock_ = new ReminderClock(context_, this, this);
    tray_ = new TrayPresence(services, *this);
    connectPanels();
}

MainWindow::~MainWindow() = default;

void MainWindow::setVisible(bool visible) {
    if (visible)
        composer_->makeCalendar();
    QWidget::setVisible(visible);
}

void MainWindow::buildControls() {
    composer_ = new ComposerPanel(context_, this);
    pendingTasks_ = new PendingTasksPanel(context_, this);
    settingsPanel_ = new SettingsPanel(context_, this);

    // The clock, the links and the hide button.
    const QString clockTip = QStringLiteral(" Şu anki sistem tarihini ve saatini gösterir. ");
    Label6 = label(this, "Label6", QStringLiteral("Şu an : "), clockTip);
    Label3 = label(this, "Label3", QStringLiteral("Güncel Tarih Saat"), clockTip);
    Label10 = label(this, "Label10", QStringLiteral("Güncelleniyor..."));
    Label10->setVisible(false);
    Label5 = label(this, "Label5", QString());
    Label5->setCursor(Qt::PointingHandCursor);
    Label5->installEventFilter(this);
    Command2 = button(this, "Command2", QStringLiteral("Kutuları temizle ve saklan"),
                      QStringLiteral("Velmorıcı'nın System Tray'a yerleşerek masaüstünden "
                                     "gizlenmesini sağlar. "));
    // The tray icon reports to the tray presence; this receiver of the
    // icon's messages only keeps its name.
    picture1 = label(this, "picture1", QString());
    picture1->setVisible(false);

    auto* right = new QVBoxLayout;
    right->addWidget(pendingTasks_, 1);
    right->addWidget(settingsPanel_);
    auto* columns = new QHBoxLayout;
    columns->addWidget(composer_, 1);
    columns->addLayout(right, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Label6);
    bottom->addWidget(Label3);
    bottom->addWidget(Label10);
    bottom->addStretch(1);
    bottom->addWidget(Label5);
    bottom->addWidget(Command2);
    auto* main = new QVBoxLayout(this);
    main->addLayout(columns, 1);
    main->addLayout(bottom);
    main->addWidget(picture1);
}

void MainWindow::connectPanels() {
    connect(composer_, &ComposerPanel::taskSaved, pendingTasks_,
            &PendingTasksPanel::writeCountRecorded);
    connect(composer_, &ComposerPanel::newNoteStarted, this, [this] { selectTask(-1); });

    connect(pendingTasks_, &PendingTasksPanel::noteToShow, composer_, &ComposerPanel::setNoteText);
    connect(pendingTasks_, &PendingTasksPanel::noteToClear, composer_, [this] {
        composer_->setNoteText(QString());
        composer_->focusNote();
    });
    connect(pendingTasks_, &PendingTasksPanel::noteToFocus, composer_, &ComposerPanel::focusNote);
    connect(pendingTasks_, &PendingTasksPanel::editRequested, reminderClock_,
            &ReminderClock::openEditWindow);

    // The reminder follows the sound box and loop interval as they stand,
    // saved or not.
    reminderClock_->setSoundChoice([this]() -> std::optional<QString> {
        if (!settingsPanel_->soundOn())
            return std::nullopt;
        return settingsPanel_->loopIntervalText();
    });
    connect(reminderClock_, &ReminderClock::clockCaptionChanged, Label3, &QLabel::setText);
    connect(reminderClock_, &ReminderClock::rebuildRunning, Label10, &QLabel::setVisible);
    connect(reminderClock_, &ReminderClock::listsRebuilt, composer_, &ComposerPanel::setDate);
    connect(reminderClock_, &ReminderClock::dueNoteLoaded, composer_, &ComposerPanel::setNoteText);
    connect(reminderClock_, &ReminderClock::reminderAnswered, this, [this] {
        composer_->clearNote();
        pendingTasks_->writeCountWaiting();
    });
    // The edited entry moved and lost its selection; the note box showed it.
    connect(reminderClock_, &ReminderClock::taskEdited, composer_, &ComposerPanel::clearNote);
    connect(reminderClock_, &ReminderClock::countChanged, pendingTasks_,
            &PendingTasksPanel::writeCountWaiting);
    connect(reminderClock_, &ReminderClock::mainWindowToHide, tray_, &TrayPresence::hideMainWindow);
    connect(reminderClock_, &ReminderClock::dataSourceLost, this, [this] {
        tray_->removeIcon();
        context_.services().endProgram(1);
    });

    connect(Command2, &QPushButton::clicked, this, &MainWindow::clearAndHide);
    connect(tray_, &TrayPresence::quitRequested, this, &MainWindow::endProgram);
    connect(tray_, &TrayPresence::newNoteRequested, this, &MainWindow::startNewNoteFromTray);
}

void MainWindow::applyLayout(bool settingsLayout) {
    settingsPanel_->setEnabled(settingsLayout);
    composer_->setEnabled(!settingsLayout);
    pendingTasks_->setEnabled(!settingsLayout);
    composer_->showSettingsPicture(settingsLayout);
    Command2->setEnabled(!settingsLayout);
}

void MainWindow::writeLinkCaption() {
    const QString page = QStringLiteral(VELMORICI_PROJECT_PAGE);
    Label5->setText(page.isEmpty() ? documentationCaption() : page);
    QFont font = Label5->font();
    font.setUnderline(true);
    Label5->setFont(font);
    Label5->setForegroundRole(QPalette::Link);
}

ReminderWindow* MainWindow::startupNotice() const {
    return startupNotice_;
}

int MainWindow::selectedTaskPosition() const {
    return pendingTasks_->selectedPosition();
}

void MainWindow::selectTask(int position) {
    pendingTasks_->selectPosition(position);
}

void MainWindow::clearAndHide() {
    composer_->setNoteText(QString());
    selectTask(-1);
    tray_->hideMainWindow();
}

void MainWindow::startNewNoteFromTray() {
    tray_->showMainWindow();
    // In the settings layout the composer is disabled; the window only comes up.
    if (!settingsMode_)
        composer_->startNewNote();
}

void MainWindow::endProgram() {
    closingByProgram_ = true;
    close();
    // Ends the event loop at once: reminder and rescheduling windows go with
    // it, nothing asks, and every task is already on disk.
    context_.services().endProgram(0);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    tray_->hideMainWindow();
    // Only the program's own ending closes the main window; the user's close
    // keeps the program running in the tray with all its state.
    if (!closingByProgram_)
        event->ignore();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Label5 && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        tray_->openDocumentation();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
