/*
 * Handles the tray icon and the main window's close request. The icon is created on the first
 * addIcon and kept. removeIcon only hides it. A close request hides the window, or minimises it
 * when no tray is available, and is refused unless the program itself is ending.
 */
#include "traypresence.h"

#include "shell/formana.h"
#include "shell/programicon.h"

#include <QCloseEvent>

// Builds the version text from the VELMORICI_VERSION_* macros. For example, 4, 0 and 0 give
// "v.4.0.0".
QString versionText() {
    return QStringLiteral("v.%1.%2.%3")
        .arg(VELMORICI_VERSION_MAJOR)
        .arg(VELMORICI_VERSION_MINOR)
        .arg(VELMORICI_VERSION_PATCH);
}

QString trayToolTip() { return QStringLiteral(" Velmorıcı ") + versionText(); }

TrayPresence::TrayPresence(formana& main) : QObject(&main), main_(main) {}

TrayPresence::~TrayPresence() = default;

void TrayPresence::addIcon() {
    if (!icon_) {
        // The icon is parented to this object, so Qt deletes it along with the object. Later calls
        // reuse it and only show it again.
        icon_ = new QSystemTrayIcon(programIcon(), this);
        icon_->setObjectName(QStringLiteral("trayIcon"));
        icon_->setToolTip(trayToolTip());
    }
    icon_->show();
}

void TrayPresence::removeIcon() {
    if (icon_)
        icon_->hide();
}

void TrayPresence::hideMainWindow() {
    // The tray check runs through the services callback on each hide, so a tray host that appears
    // or goes away later is taken into account.
    if (main_.services().trayAvailable()) {
        main_.hide();
    } else {
        main_.showMinimized();
    }
}

void TrayPresence::setLinkCaptions() {}

// The window is hidden on every close request, including the program's own, before the request is
// accepted or ignored.
void TrayPresence::Form_QueryUnload(QCloseEvent* event) {
    hideMainWindow();
    // Only the program's own ending closes the main window; the user's close
    // keeps the program running in the tray with all its state.
    if (!main_.closingByProgram)
        event->ignore();
}

void TrayPresence::Command2_Click() {}
void TrayPresence::mnucik_Click() {}
void TrayPresence::mnukorva_Click() {}
void TrayPresence::mnuemail_Click() {}
void TrayPresence::Label5_Click() {}
