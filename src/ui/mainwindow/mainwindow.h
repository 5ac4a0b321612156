#pragma once

#include "core/common/failure.h"
#include "core/store/pendingtasks.h"
#include "ui/common/services.h"
#include "ui/reminders/reminderwindow.h"

#include <QPointer>
#include <QWidget>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QPushButton;
class QTimer;
class MonthCalendar;
class NoteBox;
class TrayPresence;
class ComposerPanel;
class PendingTasksPanel;
class ReminderClock;
class SettingsPanel;

// The main window. As the hub of the program it holds the program-wide
// state: the data folder in use, the pending-task lists, the note box, the
// settings controls and the count caption. The handlers live with their
// subsystems (tray, composer, pending list, reminder clock, settings panel)
// and reach the controls through this window.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(Services& services, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Runs the start-up sequence; returns false when it ended the program.
    bool Form_Load();
    // Makes the calendar before the window first comes up, so the window is
    // laid out with it.
    void setVisible(bool visible) override;

    Services& services() { return services_; }
    ApplicationTitle& applicationTitle() { return applicationTitle_; }
    TaskStore& store() { return store_; }
    PendingTasks& tasks() { return tasks_; }
    // The data folder in use is the store's folder; windows take it afresh
    // from the data folder box when they load.
    void takeDataFolderFromBox();
    bool settingsMode() const { return settingsMode_; }
    // Shows a prompt whose box may fall back to the application title.
    PromptAnswer ask(const Prompt& prompt);

    // The selected position of List1, -1 when nothing is selected.
    int listIndex() const;
    void setListIndex(int position);
    // The count caption in its two forms.
    void writeCountRecorded();
    void writeCountWaiting();

    TrayPresence& tray() { return *tray_; }
    ComposerPanel& composer() { return *composer_; }
    PendingTasksPanel& pendingList() { return *pendingList_; }
    ReminderClock& reminderClock() { return *reminderClock_; }
    SettingsPanel& settingsPanel() { return *settingsPanel_; }
    // The warning window of the last start, if one was opened.
    ReminderWindow* startupNotice() const { return startupNotice_; }

    // Set when the program itself ends: the close is then let through.
    bool closingByProgram = false;

    // Controls, named as everywhere in the program.
    QGroupBox* frnot;
    QGroupBox* frbekleyen;
    QGroupBox* frayarlar;
    QLabel* ayarresmi;
    QLabel* picture1;
    QPushButton* Command2;
    // ComposerPanel
    NoteBox* Rich1;
    QLabel* Label4;
    MonthCalendar* goster1;
    QComboBox* Combo1;
    QComboBox* Combo2;
    QLabel* Label2;
    QLabel* Label1;
    QPushButton* kaydet1;
    QPushButton* Command1;
    // Pending tasks
    QListView* List1;
    QListView* List2;
    QPushButton* sil1;
    QLabel* Label7;
    // Clock
    QLabel* Label6;
    QLabel* Label3;
    QLabel* Label10;
    QTimer* Timer1;
    QTimer* Timer2;
    // Settings
    QCheckBox* Check1;
    QLabel* Label8;
    QLineEdit* Text1;
    QCheckBox* Check2;
    QPushButton* Command3;
    QLabel* Label9;
    QLineEdit* veriyolu;
    QPushButton* Command4;
    // Links and the tray menu
    QLabel* Label5;
    QMenu* anamenu;
    QAction* mnukorva;
    QAction* mnuemail;
    QAction* mnucik;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void applyLayout(bool settingsLayout);
    void runStartupSteps();
    void startupFailed(const Failure& failure);
    void loadPendingTasks();
    void openPastTaskNotice();

    Services& services_;
    ApplicationTitle applicationTitle_;
    TaskStore store_;
    PendingTasks tasks_;
    bool settingsMode_ = false;
    bool anyPastAtStart_ = false;
    QPointer<ReminderWindow> startupNotice_;
    std::unique_ptr<TrayPresence> tray_;
    std::unique_ptr<ComposerPanel> composer_;
    std::unique_ptr<PendingTasksPanel> pendingList_;
    std::unique_ptr<ReminderClock> reminderClock_;
    std::unique_ptr<SettingsPanel> settingsPanel_;
};
