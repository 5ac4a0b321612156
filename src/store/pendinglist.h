#pragma once

#include <QObject>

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
    formana& main_;
};
