#pragma once

#include <QGroupBox>
#include <QPersistentModelIndex>

class QLabel;
class QListView;
class QModelIndex;
class QPushButton;
class ProgramContext;

// The frame " Bekleyen görevler " of the main window: the pending-task list
// with its hidden list of records, the count caption, showing a task's note
// and deleting a task.
class PendingTasksPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit PendingTasksPanel(ProgramContext& context, QWidget* parent = nullptr);

    // The selected position of the list, -1 when nothing is selected.
    int selectedPosition() const;
    // Selects the entry at the position; any other position clears the
    // selection.
    void selectPosition(int position);
    // The count caption in its two forms.
    void writeCountRecorded();
    void writeCountWaiting();

    // Shows the selected task's note in the composer.
    void showSelectedNote();
    // Deletes the selected task after asking; for a repeating task, asks
    // whether the repeat stops too or goes on with the next occurrence.
    void deleteSelectedTask();
    // Asks for the edit form of the selected task (double click or Enter).
    void editSelectedTask();

Q_SIGNALS:
    // The composer's note box is to show this text.
    void noteToShow(const QString& text);
    // The composer's note box is to be emptied and take the focus.
    void noteToClear();
    // The composer's note box is to take the focus.
    void noteToFocus();
    // The task of this record is to be opened in its edit form.
    void editRequested(const QString& record);

protected:
    // Enter on the list opens the selected task for editing.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void selectionMayHaveChanged();
    void rowsAboutToGo(const QModelIndex& parent, int first, int last);
    // Removes a repeating task: with its rule when the repeat stops, else
    // after its next occurrence has taken the rule over.
    void removeRepeatingTask(int position, const QString& record, bool stopRepeat);

    ProgramContext& context_;
    QListView* List1;
    QListView* List2;
    QPushButton* sil1;
    QLabel* Label7;
    // The entry whose note was shown last, so that the two signals of one
    // change of selection show the note once. It goes invalid by itself when
    // the lists are rebuilt.
    QPersistentModelIndex shown_;
};
