#pragma once

#include "core/store/taskrecord.h"

#include <QWidget>

class QLabel;
class QPushButton;
class NoteBox;
class ProgramContext;

// The small window "Notunuz var". In reminder mode it shows one raised
// task's note with "&Sil" and "&Değiştir/Ertele"; in notice mode (its first
// button captioned "Tamam") it shows the start-up warning and only closes.
// The user's close box never closes it; the program's own closes do.
class ReminderWindow : public QWidget {
    Q_OBJECT
public:
    explicit ReminderWindow(ProgramContext& context, QWidget* parent = nullptr);

    // Reminder mode: the raised task, with its own date and time, and its note.
    void showTask(const TaskRecord& task, const QString& note);
    const TaskRecord& task() const { return task_; }
    bool noticeMode() const;
    void setupNotice(const QString& caption, const QString& text);
    // Top-most, shown without taking the focus from what the user is doing.
    void showOnTopWithoutActivation();
    // Tells a screen reader, as an alert, that the reminder has come.
    void announceReminder();
    // Once shown: asks the window manager to mark the window as wanting
    // attention (the urgency hint), until the user turns to it.
    void callForAttention();
    // Closes the window as the program does, which is always let through.
    void closeByProgram();

    // "&Sil": the task's note goes, and the window; in notice mode "Tamam"
    // only closes.
    void deleteTask();
    // "&Değiştir/Ertele": hands the task to a rescheduling window.
    void handOverForRescheduling();

Q_SIGNALS:
    // "&Sil" is about to delete the task's note: a repeating task's next
    // occurrence still to be added takes its copy now.
    void deletingTask(const TaskRecord& task, const QString& note);
    void taskDeleted();
    void rescheduleRequested(const TaskRecord& task, const QString& note);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Below the reminders of the same minute, on the screen of the pointer.
    void placeOnPointerScreen();

    ProgramContext& context_;
    TaskRecord task_;
    bool closingByProgram_ = false;
    QLabel* Label2;
    QLabel* Label1;
    NoteBox* Text1;
    QPushButton* Command1;
    QPushButton* Command2;
    QWidget* announcement_;
};
