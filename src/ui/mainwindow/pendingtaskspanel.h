#pragma once

#include <QObject>
#include <QPersistentModelIndex>

class QModelIndex;
class formana;

// The pending-task list of the main window: showing a task's note and
// deleting a task.
class PendingList : public QObject {
    Q_OBJECT
public:
    explicit PendingList(formana& main);

    void List1_Click();
    void sil1_Click();

private:
    void selectionMayHaveChanged();
    void rowsAboutToGo(const QModelIndex& parent, int first, int last);

    formana& main_;
    // The entry whose note was shown last, so that the two signals of one
    // change of selection show the note once. It goes invalid by itself when
    // the lists are rebuilt.
    QPersistentModelIndex shown_;
};
