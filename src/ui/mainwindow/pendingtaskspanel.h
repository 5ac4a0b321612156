#pragma once

#include <QObject>
#include <QPersistentModelIndex>

class QModelIndex;
class MainWindow;

// The pending-task list of the main window: showing a task's note and
// deleting a task.
class PendingTasksPanel : public QObject {
    Q_OBJECT
public:
    explicit PendingTasksPanel(MainWindow& main);

    void List1_Click();
    void sil1_Click();

private:
    void selectionMayHaveChanged();
    void rowsAboutToGo(const QModelIndex& parent, int first, int last);

    MainWindow& main_;
    // The entry whose note was shown last, so that the two signals of one
    // change of selection show the note once. It goes invalid by itself when
    // the lists are rebuilt.
    QPersistentModelIndex shown_;
};
