#pragma once

#include <QObject>
#include <QSystemTrayIcon>

class QCloseEvent;
class formana;

// The program's life in the tray: the icon, its menu, hiding and showing the
// main window, and ending the program.
class TrayPresence : public QObject {
    Q_OBJECT
public:
    explicit TrayPresence(formana& main);
    ~TrayPresence() override;

    void addIcon();
    void removeIcon();
    QSystemTrayIcon* icon() const { return icon_; }
    // Hides the main window, or minimises it where no tray host could bring
    // it back.
    void hideMainWindow();
    // The captions of the link label and the menu entries.
    void setLinkCaptions();

    void Form_QueryUnload(QCloseEvent* event);
    void Command2_Click();
    void mnucik_Click();
    void mnukorva_Click();
    void mnuemail_Click();
    void Label5_Click();

private:
    formana& main_;
    QSystemTrayIcon* icon_ = nullptr;
};

// The tooltip of the tray icon, " Velmorıcı v.4.0.0".
QString trayToolTip();
// "v.4.0.0"
QString versionText();
