#pragma once

#include <QDate>
#include <QGroupBox>
#include <QString>

class QComboBox;
class QDateTime;
class QLabel;
class QPushButton;
class MonthCalendar;
class NoteBox;
class ProgramContext;
class RepeatChoice;

// The frame " Notunuz " of the main window: the note box, the calendar, the
// hour and minute lists, the date-and-time caption, and saving a task.
class ComposerPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit ComposerPanel(ProgramContext& context, QWidget* parent = nullptr);

    // Fills the hour and minute lists and picks the given moment.
    void fillTimeLists(const QDateTime& now);
    // Sets the calendar's date from the program, and the caption with it;
    // nobody is asked.
    void setDate(const QDate& date);
    // After a list rebuild: the calendar goes back to today, and the caption
    // with it, unless a note is being written (the note box holds text or
    // the window is up), whose chosen date is kept.
    void returnToToday(const QDate& today);
    void writeDateTimeCaption();
    void showSettingsPicture(bool shown);
    // The calendar is made when the window first comes up.
    void makeCalendar();
    // "Notu kaydet", which Enter presses outside the note box.
    QPushButton* saveButton() const;

    QString noteText() const;
    void setNoteText(const QString& text);
    void clearNote();
    // The note of a task falling due, shown only where it overwrites nothing
    // of the user's: in an empty note box, or over the note the last
    // reminder put there.
    void showDueNote(const QString& note);
    // A reminder was answered: its note leaves the note box, unless the user
    // has written there since.
    void clearDueNote();
    void focusNote();

    // Saves the note as a task for the chosen date, hour and minute.
    void saveTask();
    // Empties the note box for a new note.
    void startNewNote();

Q_SIGNALS:
    void taskSaved();
    void newNoteStarted();

private:
    void questionPickedDate();
    void countNoteLength();

    ProgramContext& context_;
    NoteBox* Rich1;
    QLabel* Label4;
    MonthCalendar* goster1;
    QComboBox* Combo1;
    QComboBox* Combo2;
    QLabel* Label2;
    QLabel* Label1;
    QPushButton* kaydet1;
    QPushButton* Command1;
    QLabel* ayarresmi;
    // The date the caption shows, which a save uses.
    QDate captionDate_;
    // What the last reminder put into the note box.
    QString dueNote_;
    RepeatChoice* tekrar;
    // The note as the counter last counted it: setting the same text again
    // is no change, so the counter keeps its first caption until the note
    // really changes.
    QString countedNote_;
};
