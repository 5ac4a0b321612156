#pragma once

#include "core/reminders/snooze.h"
#include "core/repeat/repeatrule.h"
#include "core/store/taskrecord.h"

#include <QWidget>

class QCalendarWidget;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class NoteBox;
class ProgramContext;
class QScreen;
class RepeatChoice;
class SnoozeRow;

// The window "Görev değişikliği": gives a task whose reminder came up a new
// date, time and note, and puts it back among the pending tasks under its
// old number. It has no title bar and so no close box: confirming is the
// way out. A close by the window manager (Alt+F4) asks first, since the task
// is then gone. Each task handed over gets a window of its own.
//
// The same window is the edit form of a task that is still pending
// (showTaskForEditing): there nothing is lost by closing it.
class RescheduleWindow : public QWidget {
    Q_OBJECT
public:
    // Creating the window runs its load sequence: the lists filled and
    // today's date and the current time picked.
    explicit RescheduleWindow(ProgramContext& context, QWidget* parent = nullptr);

    // Top-most, centred on the screen given (the main window's), shown
    // without taking the focus from what the user is doing.
    void showOnTopWithoutActivation(QScreen* screen);
    // The task handed over: its number, its old date and time, its note.
    void showTask(const TaskRecord& task, const QString& note);
    const TaskRecord& task() const { return task_; }

    // The edit form, for a task that is still pending: the heading "Görevi
    // düzenle", the task's own date, time, note and repeat rule picked, a
    // title bar to close it by (closing writes nothing), and confirming
    // replaces the task's record and note.
    void showTaskForEditing(const TaskRecord& task, const QString& note, const RepeatRule& rule);
    bool editing() const { return editing_; }
    // The edited task fell due and its reminder came up: says so and closes
    // without writing.
    void closeBecauseDue();

    // Confirms the change; returns whether the task is pending again. A
    // moment already gone is questioned first. When a file cannot be written
    // the user is told, and the window stays open with its fields so the
    // confirmation can be tried again.
    bool confirmChange();
    // A one-click postponement: the new date and time counted from the
    // current minute, picked in the boxes, then confirmed.
    bool snooze(SnoozeStep step);

protected:
    void closeEvent(QCloseEvent* event) override;
    // Escape closes the edit form.
    void keyPressEvent(QKeyEvent* event) override;

Q_SIGNALS:
    // The task is pending again under its new date and time.
    void rescheduled();
    // The edited task's record and note were replaced.
    void edited();

private:
    bool confirmEdit();
    // The two writes of a confirmation, in this order; each reports its own
    // failure and leaves the window open.
    bool writeEditedNote(const QString& number);
    bool putRecordInTaskFile(const QString& number, const QString& record);
    void pickMoment(const QDate& date, int hour, int minute);
    void load();
    void writePendingChange();
    void questionPickedDate();
    void reportUnsaved(const QString& what, int code, const QString& description);
    bool acceptsPastMoment();

    ProgramContext& context_;
    TaskRecord task_;
    // The note as the box showed it, to tell whether the user changed it.
    QString shownNote_;
    bool closingByProgram_ = false;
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
    SnoozeRow* erteleme;
    RepeatChoice* tekrar;
    bool editing_ = false;
    // The edit form's task as it was opened: its record and rule.
    QString editedRecord_;
    RepeatRule editedRule_;
};
