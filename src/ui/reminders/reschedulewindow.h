#pragma once

#include <QWidget>

class QCalendarWidget;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class NoteBox;
class MainWindow;

// The window "Görev değişikliği": gives a task whose reminder came up a new
// date, time and note, and puts it back among the pending tasks under its
// old number. It has no title bar and so no close box: confirming is the
// way out. Each task handed over gets a window of its own.
class RescheduleWindow : public QWidget {
    Q_OBJECT
public:
    // Creating the window runs its load sequence: the main window is hidden,
    // the data folder taken from its box, the lists filled and today's date
    // and the current time picked.
    explicit RescheduleWindow(MainWindow& main, QWidget* parent = nullptr);

    // Top-most, centred, shown without taking the focus from what the user
    // is doing.
    void showOnTopWithoutActivation();

    void Combo1_Click();
    void Combo2_Click();
    void goster1_DateClick();
    // Confirms the change; returns whether the task is pending again. When a
    // file cannot be written the user is told, and the window stays open
    // with its fields so the confirmation can be tried again.
    bool Command1_Click();

    QLabel* Label1;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label7;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QCalendarWidget* goster1;
    QGroupBox* Frame1;
    QComboBox* Combo1;
    QComboBox* Combo2;
    QLabel* Label8;
    QLabel* Label9;
    NoteBox* Rich2;
    QPushButton* Command1;
    QLabel* Label10;

private:
    void Form_Load();
    void writePendingChange();
    void reportUnsaved(const QString& what, int code, const QString& description);

    MainWindow& main_;
};
