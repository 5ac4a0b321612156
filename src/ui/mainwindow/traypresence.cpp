#include "ui/mainwindow/traypresence.h"

#include "velmorici_config.h"

#include "core/common/programinfo.h"
#include "ui/common/notebox.h"
#include "ui/common/programicon.h"
#include "ui/mainwindow/mainwindow.h"
#include "ui/mainwindow/trayhostprobe.h"

#include <QAction>
#include <QCloseEvent>
#include <QCursor>
#include <QDesktopServices>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QWindow>

QString versionText() {
    return QStringLiteral("v.%1.%2.%3")
        .arg(VELMORICI_VERSION_MAJOR)
        .arg(VELMORICI_VERSION_MINOR)
        .arg(VELMORICI_VERSION_PATCH);
}

QString trayToolTip() {
    return QStringLiteral(" Velmorıcı ") + versionText();
}

QString documentationCaption() {
    return QStringLiteral("Velmorıcı belgeleri");
}

TrayPresence::TrayPresence(MainWindow& main)
    : QObject(&main), main_(main),
      openUrl_([](const QUrl& url) { QDesktopServices::openUrl(url); }) {
    main_.mnukorva->setText(documentationCaption());
    main_.mnuemail->setText(QStringLiteral("E-Posta gönder (") + programinfo::contactAddress() +
                            QLatin1Char(')'));
    connect(main_.Command2, &QPushButton::clicked, this, &TrayPresence::Command2_Click);
    connect(main_.mnukorva, &QAction::triggered, this, &TrayPresence::mnukorva_Click);
    connect(main_.mnuemail, &QAction::triggered, this, &TrayPresence::mnuemail_Click);
    connect(main_.mnucik, &QAction::triggered, this, &TrayPresence::mnucik_Click);
    // The icon is made with the window, while the splash is up, and only
    // shown by the start-up: making it asks the session which kind of tray
    // it has, a round trip the start-up need not wait for.
    makeIcon();
}

void TrayPresence::makeIcon() {
    // Asked just before the icon exists, when Qt makes the same choice.
    if (!hostReportsDoubleClicks_)
        hostReportsDoubleClicks_ = trayHostReportsDoubleClicks();
    icon_ = new QSystemTrayIcon(programIcon(), this);
    icon_->setObjectName(QStringLiteral("trayIcon"));
    icon_->setToolTip(trayToolTip());
    // Queued: the menu's last entry removes the icon, and Qt deletes the
    // icon's window then; handled inside that window's own mouse event,
    // the removal would leave Qt finishing the event on a deleted widget.
    connect(icon_, &QSystemTrayIcon::activated, this, &TrayPresence::picture1_MouseMove,
            Qt::QueuedConnection);
}

TrayPresence::~TrayPresence() = default;

void TrayPresence::addIcon() {
    // Shown even without a tray host: Qt docks the icon once a host appears.
    icon_->show();
}

void TrayPresence::removeIcon() {
    if (icon_)
        icon_->hide();
}

void TrayPresence::hideMainWindow() {
    if (main_.services().trayAvailable()) {
        main_.hide();
    } else {
        // Without a tray host a hidden window could never come back.
        main_.showMinimized();
        minimisedByProgram_ = true;
    }
}

void TrayPresence::showMainWindow() {
    main_.setWindowState(main_.windowState() & ~Qt::WindowMinimized);
    // A window the program once minimised keeps asking the X11 window
    // manager to map it minimised, even after the user restored it; passing
    // the platform window through the minimised state and back resets that
    // request before the window is shown again.
    QWindow* window = main_.windowHandle();
    if (minimisedByProgram_ && window && !main_.isVisible()) {
        window->setWindowStates(Qt::WindowMinimized);
        window->setWindowStates(Qt::WindowNoState);
        minimisedByProgram_ = false;
    }
    main_.show();
    main_.raise();
    main_.activateWindow();
    main_.repaint();
}

void TrayPresence::setLinkCaptions() {
    const QString page = QStringLiteral(VELMORICI_PROJECT_PAGE);
    main_.Label5->setText(page.isEmpty() ? documentationCaption() : page);
    QFont font = main_.Label5->font();
    font.setUnderline(true);
    main_.Label5->setFont(font);
    main_.Label5->setForegroundRole(QPalette::Link);
}

void TrayPresence::picture1_MouseMove(QSystemTrayIcon::ActivationReason reason) {
    // The menu waits for the user; the icon's messages that arrive meanwhile
    // must not open a second one.
    if (busy_)
        return;
    QScopedValueRollback<bool> busy(busy_, true);
    switch (reason) {
    case QSystemTrayIcon::DoubleClick:
        showMainWindow();
        break;
    case QSystemTrayIcon::Trigger:
        // A host that reports single activations only: without this the
        // window could never come back.
        if (!hostReportsDoubleClicks())
            showMainWindow();
        break;
    case QSystemTrayIcon::Context:
        main_.anamenu->exec(QCursor::pos());
        break;
    default:
        break;
    }
}

void TrayPresence::Form_QueryUnload(QCloseEvent* event) {
    hideMainWindow();
    // Only the program's own ending closes the main window; the user's close
    // keeps the program running in the tray with all its state.
    if (!main_.closingByProgram)
        event->ignore();
}

void TrayPresence::Command2_Click() {
    main_.Rich1->setNoteText(QString());
    main_.setListIndex(-1);
    hideMainWindow();
}

void TrayPresence::mnucik_Click() {
    removeIcon();
    main_.closingByProgram = true;
    main_.close();
    // Ends the event loop at once: reminder and rescheduling windows go with
    // it, nothing asks, and every task is already on disk.
    main_.services().endProgram(0);
}

void TrayPresence::mnukorva_Click() {
    openUrl_(programinfo::documentationUrl());
}

void TrayPresence::mnuemail_Click() {
    openUrl_(programinfo::contactMailUrl());
}

void TrayPresence::Label5_Click() {
    openUrl_(programinfo::documentationUrl());
}
