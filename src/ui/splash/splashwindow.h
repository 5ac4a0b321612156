#pragma once

#include <QWidget>
#include <functional>

class QCloseEvent;
class QFrame;
class QLabel;
class QTimer;

// The first window of every start: the product name, the version and a few
// fixed lines, above all other windows for three ticks of its one-second
// timer. Then it closes and loads the main window, whose load runs the whole
// start-up; a second copy is refused there, after its splash. The user cannot
// close it: the program would be left without any window, tray icon or timer.
class SplashWindow : public QWidget {
    Q_OBJECT
public:
    // Makes the main window and runs its load; the main window outlives the
    // splash, so its owner is whoever hands in the loader.
    using MainWindowLoader = std::function<void()>;

    explicit SplashWindow(MainWindowLoader loadMainWindow, QWidget* parent = nullptr);
    ~SplashWindow() override;

    // The version text, then shown on top without taking the focus. The
    // timer runs from the window's making on.
    void showAndWait();
    // One tick of the timer; the third closes the splash and loads the main
    // window.
    void tick();
    int ticks() const { return ticks_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void placeCentred();

    MainWindowLoader loadMainWindow_;
    int ticks_ = 0;
    bool closingByProgram_ = false;
    QFrame* Frame1;
    QLabel* imgLogo;
    QLabel* lblProductName;
    QLabel* lblVersion;
    QLabel* lblPlatform;
    QLabel* lblWarning;
    QLabel* Label2;
    QLabel* lblMaker;
    QLabel* lblContact;
    QLabel* lblAuthor;
    QLabel* lblLicence;
    QTimer* Timer1;
};
