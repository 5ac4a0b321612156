#include "ui/mainwindow/mainwindow.h"

#include "velmorici_config.h"

#include "ui/common/accessibility.h"
#include "ui/common/defaultbuttons.h"
#include "ui/common/linklabel.h"
#include "ui/common/namedwidgets.h"
#include "ui/common/placement.h"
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
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

MainWindow::MainWindow(Services& services, QWidget* parent) : QWidget(parent), context_(services) {
    setObjectName(QStringLiteral("formana"));
    setAccessibleRole(this, QAccessible::Window);
    setWindowTitle(QStringLiteral(VELMORICI_NAME));
    setWindowIcon(programIcon());
    buildControls();
    reminderClock_ = new ReminderClock(context_, this, this);
    tray_ = new TrayPresence(services, *this);
    connectPanels();
}

MainWindow::~MainWindow() = default;

void MainWindow::setVisible(bool visible) {
    if (visible) {
        composer_->makeCalendar();
        placeBeforeShowing();
    } else if (isVisible()) {
        // Shown again, the window comes back where the user left it: the
        // window manager would otherwise place it anew.
        lastPlace_ = pos();
    }
    QWidget::setVisible(visible);
    if (visible && !isMinimized()) {
        if (lastPlace_) {
            // Some window managers place the window by its client area at
            // first, with the desktop scaled; once framed it is put right.
            const QPoint place = *lastPlace_;
            for (int delay : {0, 150, 500})
                QTimer::singleShot(delay, this, [this, place] {
                    if (isVisible() && pos() != place)
                        move(place);
                });
        }
        keepOnScreenOnceFramed(this);
    }
}

void MainWindow::placeBeforeShowing() {
    if (lastPlace_) {
        // Where it was left lay on the screen; once framed again, the
        // window is kept on it should the screen have changed meanwhile.
        move(*lastPlace_);
        return;
    }
    if (placed_)
        return;
    placed_ = true;
    // The first time: as large as its contents want, as far as the screen
    // of the pointer has room, and in the middle of it.
    QScreen* screen = screenUnderPointer();
    if (!screen)
        return;
    setScreen(screen);
    const QRect area = screen->availableGeometry();
    const QMargins frame = frameMargins(this);
    const QMargins margins = layout()->contentsMargins();
    const QSize content = content_->sizeHint();
    const QSize wanted(content.width() + margins.left() + margins.right(),
                       content.height() + layout()->spacing() + bottomRow_->sizeHint().height() +
                           margins.top() + margins.bottom());
    const QSize room(area.width() - frame.left() - frame.right(),
                     area.height() - frame.top() - frame.bottom());
    resize(wanted.boundedTo(room).expandedTo(minimumSizeHint()));
    const QSize outer = size().grownBy(frame);
    move(keptInside(area, outer, area.center() - QPoint(outer.width() / 2, outer.height() / 2)));
}

void MainWindow::buildControls() {
    content_ = new QWidget(this);
    content_->setObjectName(QStringLiteral("panelsContent"));
    composer_ = new ComposerPanel(context_, content_);
    pendingTasks_ = new PendingTasksPanel(context_, content_);
    settingsPanel_ = new SettingsPanel(context_, content_);

    // The clock, the links and the hide button.
    const QString clockTip = QStringLiteral(" Şu anki sistem tarihini ve saatini gösterir. ");
    Label6 = label(this, "Label6", QStringLiteral("Şu an : "), clockTip);
    Label3 = label(this, "Label3", QStringLiteral("Güncel Tarih Saat"), clockTip);
    Label10 = label(this, "Label10", QStringLiteral("Güncelleniyor..."));
    Label10->setVisible(false);
    // The link to the documentation, reached with Tab and opened with Enter.
    Label5 = named(new LinkLabel(this), "Label5");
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
    auto* columns = new QHBoxLayout(content_);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->addWidget(composer_, 1);
    columns->addLayout(right, 1);
    // On a small screen, or with a large font or scale, the panels scroll
    // and the clock and the hide button stay in sight below them.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("panels"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(content_);
    scroll->setFocusPolicy(Qt::NoFocus);
    bottomRow_ = new QWidget(this);
    auto* bottom = new QHBoxLayout(bottomRow_);
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->addWidget(Label6);
    bottom->addWidget(Label3);
    bottom->addWidget(Label10);
    bottom->addStretch(1);
    bottom->addWidget(Label5);
    bottom->addWidget(Command2);
    auto* main = new QVBoxLayout(this);
    main->addWidget(scroll, 1);
    main->addWidget(bottomRow_);
    main->addWidget(picture1);

    // Escape hides the window as "Kutuları temizle ve saklan" does.
    Command2->setShortcut(QKeySequence(Qt::Key_Escape));
    setTabOrder(Label5, Command2);
    auto* defaults = new DefaultButtons(this);
    defaults->setDefault(composer_, composer_->saveButton());
    settingsPanel_->setDefaultButtons(*defaults);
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
    connect(reminderClock_, &ReminderClock::listsRebuilt, composer_, &ComposerPanel::returnToToday);
    connect(reminderClock_, &ReminderClock::dueNoteLoaded, composer_, &ComposerPanel::showDueNote);
    connect(reminderClock_, &ReminderClock::reminderAnswered, this, [this] {
        composer_->clearDueNote();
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
    connect(Label5, &LinkLabel::activated, tray_, &TrayPresence::openDocumentation);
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
    // Heard as what it opens, also where it shows the page's address.
    Label5->setAccessibleName(documentationCaption());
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
