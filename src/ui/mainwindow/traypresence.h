#pragma once

#include "core/common/programinfo.h"

#include <QObject>
#include <QSystemTrayIcon>
#include <QUrl>
#include <functional>
#include <optional>

class QAction;
class QMenu;
class QWidget;
struct Services;

// The program's life in the tray: the icon, its menu "anamenu", hiding and
// showing the main window, the documentation links, and ending the program.
class TrayPresence : public QObject {
    Q_OBJECT
public:
    // Opens an address with the desktop; whether it worked does not matter.
    using UrlOpener = std::function<void(const QUrl&)>;

    // The window is the one the icon hides and shows; the menu is its child.
    TrayPresence(Services& services, QWidget& window);
    ~TrayPresence() override;

    void addIcon();
    void removeIcon();
    QSystemTrayIcon* icon() const { return icon_; }
    // Hides the main window, or minimises it where no tray host could bring
    // it back. Asks for the tray every time: a panel may come up late.
    void hideMainWindow();
    // Brings the main window back, painted at once.
    void showMainWindow();

    // Found out when the icon is first added unless set before.
    bool hostReportsDoubleClicks() const { return hostReportsDoubleClicks_.value_or(true); }
    void setHostReportsDoubleClicks(bool reports) { hostReportsDoubleClicks_ = reports; }
    void setUrlOpener(UrlOpener opener) { openUrl_ = std::move(opener); }
    // True while the icon's menu is open.
    bool busy() const { return busy_; }

    // The icon's activations: a double click shows the window, the context
    // request opens the menu at the pointer, a single click does nothing
    // unless the host never reports double clicks.
    void answerActivation(QSystemTrayIcon::ActivationReason reason);
    // "Velmorıcıyı tamamen kapat": the icon goes, then the program.
    void quitProgram();
    void openDocumentation();
    void writeMail();

Q_SIGNALS:
    // The last menu entry was chosen; the icon is already gone.
    void quitRequested();
    // "Yeni not" was chosen: the main window is to come up with an empty
    // note box.
    void newNoteRequested();

private:
    void makeIcon();
    Services& services_;
    QWidget& window_;
    QMenu* anamenu;
    QAction* mnugoster;
    QAction* mnuyeni;
    QAction* mnukorva;
    QAction* mnuemail;
    QAction* mnucik;
    QSystemTrayIcon* icon_ = nullptr;
    std::optional<bool> hostReportsDoubleClicks_;
    UrlOpener openUrl_;
    bool busy_ = false;
    bool minimisedByProgram_ = false;
};
