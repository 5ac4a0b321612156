#pragma once

#include "ui/common/programcontext.h"

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class LinkLabel;
class ComposerPanel;
class PendingTasksPanel;
class ReminderClock;
class ReminderWindow;
class SettingsPanel;
class TrayPresence;
struct Failure;

// The main window "formana": the composer, the pending tasks and the
// settings side by side, the clock caption and the hide button below. It
// owns the program's context (store, pending tasks, application title), the
// reminder clock and the tray presence, and wires them to its panels. Each
// panel owns its controls; they meet only through signals and the few
// methods they offer.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(Services& services, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Runs the start-up sequence; returns false when it ended the program.
    bool start();
    // Makes the calendar before the window first comes up, so the window is
    // laid out with it.
    void setVisible(bool visible) override;

    ProgramContext& context() { return context_; }
    Services& services() { return context_.services(); }
    ApplicationTitle& applicationTitle() { return context_.applicationTitle(); }
    TaskStore& store() { return context_.store(); }
    PendingTasks& tasks() { return context_.tasks(); }
    bool settingsMode() const { return settingsMode_; }

    // The selected position of the pending list, -1 when nothing is selected.
    int selectedTaskPosition() const;
    void selectTask(int position);

    TrayPresence& tray() { return *tray_; }
    ComposerPanel& composer() { return *composer_; }
    PendingTasksPanel& pendingTasks() { return *pendingTasks_; }
    ReminderClock& reminderClock() { return *reminderClock_; }
    SettingsPanel& settingsPanel() { return *settingsPanel_; }
    // The warning window of the last start, if one was opened.
    ReminderWindow* startupNotice() const;

    // Empties the note box and the selection and hides the window, as
    // "Kutuları temizle ve saklan" does.
    void clearAndHide();
    // Ends the program from the tray menu.
    void endProgram();
    // "Yeni not" of the tray menu: the window comes up, the note box empty
    // and focused, as the composer's own "Yeni not" leaves it.
    void startNewNoteFromTray();
    // Set when the program itself ends: the close is then let through.
    bool closingByProgram() const { return closingByProgram_; }
    void setClosingByProgram(bool byProgram) { closingByProgram_ = byProgram; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    // Where the window comes up: where the user left it, or the first time
    // sized to the screen's room and in its middle.
    void placeBeforeShowing();
    void connectPanels();
    void applyLayout(bool settingsLayout);
    void writeLinkCaption();
    void runStartupSteps();
    void refuseSecondCopy();
    void lockDataFolder();
    void startupFailed(const Failure& failure);
    void loadPendingTasks();
    void openPastTaskNotice();

    ProgramContext context_;
    bool settingsMode_ = false;
    bool anyPastAtStart_ = false;
    // Set when the program itself ends: the close is then let through.
    bool closingByProgram_ = false;
    QPointer<ReminderWindow> startupNotice_;
    std::optional<QPoint> lastPlace_;
    bool placed_ = false;

    QWidget* content_;
    QWidget* bottomRow_;
    ComposerPanel* composer_;
    PendingTasksPanel* pendingTasks_;
    SettingsPanel* settingsPanel_;
    ReminderClock* reminderClock_;
    TrayPresence* tray_;
    QLabel* Label6;
    QLabel* Label3;
    QLabel* Label10;
    LinkLabel* Label5;
    QPushButton* Command2;
    QLabel* picture1;
};
