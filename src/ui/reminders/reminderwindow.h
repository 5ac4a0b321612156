#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class NoteBox;
class MainWindow;

// The small window "Notunuz var". In reminder mode it shows one raised
// task's note with "&Sil" and "&Değiştir/Ertele"; in notice mode (its first
// button captioned "Tamam") it shows the start-up warning and only closes.
// The user's close box never closes it; the program's own closes do.
class ReminderWindow : public QWidget {
    Q_OBJECT
public:
    // Creating the window runs its load step: the data folder in use is taken
    // from the main window's data folder box.
    explicit ReminderWindow(MainWindow& main, QWidget* parent = nullptr);

    bool noticeMode() const;
    void setupNotice(const QString& caption, const QString& text);
    // Top-most, shown without taking the focus from what the user is doing.
    void showOnTopWithoutActivation();
    // Closes the window as the program does, which is always let through.
    void closeByProgram();

    void Command1_Click();
    void Command2_Click();

    QLabel* Label2;
    QLabel* Label1;
    NoteBox* Text1;
    QPushButton* Command1;
    QPushButton* Command2;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    MainWindow& main_;
    bool closingByProgram_ = false;
};
