#pragma once

#include <QObject>
#include <QSystemTrayIcon>
#include <QUrl>
#include <functional>
#include <optional>

class QCloseEvent;
class MainWindow;

// The program's life in the tray: the icon, its menu, hiding and showing the
// main window, the documentation links, and ending the program.
class TrayPresence : public QObject {
    Q_OBJECT
public:
    // Opens an address with the desktop; whether it worked does not matter.
    using UrlOpener = std::function<void(const QUrl&)>;

    explicit TrayPresence(MainWindow& main);
    ~TrayPresence() override;

    void addIcon();
    void removeIcon();
    QSystemTrayIcon* icon() const { return icon_; }
    // Hides the main window, or minimises it where no tray host could bring
    // it back. Asks for the tray every time: a panel may come up late.
    void hideMainWindow();
    // Brings the main window back, painted at once.
    void showMainWindow();
    // The captions of the link label and the menu entries.
    void setLinkCaptions();

    // Found out when the icon is first added unless set before.
    bool hostReportsDoubleClicks() const { return hostReportsDoubleClicks_.value_or(true); }
    void setHostReportsDoubleClicks(bool reports) { hostReportsDoubleClicks_ = reports; }
    void setUrlOpener(UrlOpener opener) { openUrl_ = std::move(opener); }
    // True while the icon's menu is open.
    bool busy() const { return busy_; }

    // The icon's activations: a double click shows the window, the context
    // request opens the menu at the pointer, a single click does nothing
    // unless the host never reports double clicks.
    void picture1_MouseMove(QSystemTrayIcon::ActivationReason reason);
    void Form_QueryUnload(QCloseEvent* event);
    void Command2_Click();
    void mnucik_Click();
    void mnukorva_Click();
    void mnuemail_Click();
    void Label5_Click();

private:
    void makeIcon();
    MainWindow& main_;
    QSystemTrayIcon* icon_ = nullptr;
    std::optional<bool> hostReportsDoubleClicks_;
    UrlOpener openUrl_;
    bool busy_ = false;
    bool minimisedByProgram_ = false;
};

// The tooltip of the tray icon, " Velmorıcı v.4.0.0".
QString trayToolTip();
// "v.4.0.0"
QString versionText();
// The caption of the documentation entry of the tray menu.
QString documentationCaption();
