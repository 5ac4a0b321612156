#include "ui/mainwindow/traypresence.h"

#include "core/common/programinfo.h"
#include "ui/common/namedwidgets.h"
#include "ui/common/programicon.h"
#include "ui/common/services.h"
#include "ui/mainwindow/trayhostprobe.h"

#include <QAction>
#include <QCursor>
#include <QDesktopServices>
#include <QMenu>
#include <QScopedValueRollback>
#include <QWindow>

TrayPresence::TrayPresence(Services& services, QWidget& window)
    : QObject(&window), services_(services), window_(window),
      openUrl_([](const QUrl& url) { QDesktopServices::openUrl(url); }) {
    setObjectName(QStringLiteral("trayPresence"));
    anamenu = named(new QMenu(&window), "anamenu");
    // The two everyday entries come first; "Göster" is what a double click
    // on the icon does, so it is the menu's default, shown bold.
    mnugoster = named(anamenu->addAction(QStringLiteral("Göster")), "mnugoster");
    QFont bold = mnugoster->font();
    bold.setBold(true);
    mnugoster->setFont(bold);
    anamenu->setDefaultAction(mnugoster);
    mnuyeni = named(anamenu->addAction(QStringLiteral("Yeni not")), "mnuyeni");
    mnukorva = named(anamenu->addAction(documentationCaption()), "mnukorva");
    mnuemail = named(anamenu->addAction(QStringLiteral("E-Posta gönder (") +
                                        programinfo::contactAddress() + QLatin1Char(')')),
                     "mnuemail");
    anamenu->addSeparator()->setObjectName(QStringLiteral("mnuayrac"));
    mnucik = named(anamenu->addAction(QStringLiteral("Velmorıcıyı tamamen kapat")), "mnucik");
    connect(mnugoster, &QAction::triggered, this, &TrayPresence::showMainWindow);
    connect(mnuyeni, &QAction::triggered, this, &TrayPresence::newNoteRequested);
    connect(mnukorva, &QAction::triggered, this, &TrayPresence::openDocumentation);
    connect(mnuemail, &QAction::triggered, this, &TrayPresence::writeMail);
    connect(mnucik, &QAction::triggered, this, &TrayPresence::quitProgram);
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
    connect(icon_, &QSystemTrayIcon::activated, this, &TrayPresence::answerActivation,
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
    if (services_.trayAvailable()) {
        window_.hide();
    } else {
        // Without a tray host a hidden window could never come back.
        window_.showMinimized();
        minimisedByProgram_ = true;
    }
}

void TrayPresence::showMainWindow() {
    window_.setWindowState(window_.windowState() & ~Qt::WindowMinimized);
    // A window the program once minimised keeps asking the X11 window
    // manager to map it minimised, even after the user restored it; passing
    // the platform window through the minimised state and back resets that
    // request before the window is shown again.
    QWindow* window = window_.windowHandle();
    if (minimisedByProgram_ && window && !window_.isVisible()) {
        window->setWindowStates(Qt::WindowMinimized);
        window->setWindowStates(Qt::WindowNoState);
        minimisedByProgram_ = false;
    }
    window_.show();
    window_.raise();
    window_.activateWindow();
    window_.repaint();
}

void TrayPresence::answerActivation(QSystemTrayIcon::ActivationReason reason) {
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
        anamenu->exec(QCursor::pos());
        break;
    default:
        break;
    }
}

void TrayPresence::quitProgram() {
    removeIcon();
    Q_EMIT quitRequested();
}

void TrayPresence::openDocumentation() {
    openUrl_(programinfo::documentationUrl());
}

void TrayPresence::writeMail() {
    openUrl_(programinfo::contactMailUrl());
}
