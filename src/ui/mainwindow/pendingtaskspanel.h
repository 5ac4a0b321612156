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
    // Deletes the selected task after asking.
    void deleteSelectedTask();

Q_SIGNALS:
    // The composer's note box is to show this text.
    void noteToShow(const QString& text);
    // The composer's note box is to be emptied and take the focus.
    void noteToClear();
    // The composer's note box is to take the focus.
    void noteToFocus();

private:
    void selectionMayHaveChanged();
    void rowsAboutToGo(const QModelIndex& parent, int first, int last);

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
