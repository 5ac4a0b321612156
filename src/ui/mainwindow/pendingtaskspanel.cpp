#include "ui/mainwindow/pendingtaskspanel.h"

#include "core/store/notetext.h"
#include "core/store/taskprompts.h"
#include "core/store/taskrecord.h"
#include "ui/common/notebox.h"
#include "ui/mainwindow/mainwindow.h"

#include <QItemSelectionModel>
#include <QListView>
#include <QPushButton>

namespace {

// The position of a task in the lists as they stand now: where it was when
// it was asked about, or wherever a rebuild has put it since; -1 when it has
// left the lists (its reminder took it).
int positionOfRecord(const PendingTasks& tasks, int formerPosition, const QString& record) {
    if (formerPosition < tasks.count() && tasks.record(formerPosition) == record)
        return formerPosition;
    for (int position = 0; position < tasks.count(); ++position)
        if (tasks.record(position) == record)
            return position;
    return -1;
}

} // namespace

PendingTasksPanel::PendingTasksPanel(MainWindow& main) : QObject(&main), main_(main) {
    QAbstractItemModel* model = main_.List1->model();
    QItemSelectionModel* selection = main_.List1->selectionModel();
    // A click selects and makes current in one order, a selection from code
    // in the other: follow both and show the note once the two agree.
    connect(selection, &QItemSelectionModel::selectionChanged, this,
            &PendingTasksPanel::selectionMayHaveChanged);
    connect(selection, &QItemSelectionModel::currentChanged, this,
            &PendingTasksPanel::selectionMayHaveChanged);

    // When the selected entry is removed (a deletion, a reminder taking its
    // task), a list view of one selection selects a neighbour, which would
    // load that task's note into the note box unasked. The selection is
    // dropped first instead, so the list shows no selection, as after every
    // other change that removes an entry. The view's own handling is moved
    // behind this one so that it finds nothing selected.
    const bool viewHandlerMoved =
        QObject::disconnect(model, SIGNAL(rowsAboutToBeRemoved(QModelIndex, int, int)), main_.List1,
                            SLOT(rowsAboutToBeRemoved(QModelIndex, int, int)));
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, &PendingTasksPanel::rowsAboutToGo);
    if (viewHandlerMoved)
        QObject::connect(model, SIGNAL(rowsAboutToBeRemoved(QModelIndex, int, int)), main_.List1,
                         SLOT(rowsAboutToBeRemoved(QModelIndex, int, int)));

    connect(main_.sil1, &QPushButton::clicked, this, &PendingTasksPanel::sil1_Click);
}

void PendingTasksPanel::rowsAboutToGo(const QModelIndex& parent, int first, int last) {
    if (parent.isValid())
        return;
    const QModelIndex current = main_.List1->currentIndex();
    if (current.isValid() && current.row() >= first && current.row() <= last)
        main_.List1->selectionModel()->clear();
}

void PendingTasksPanel::selectionMayHaveChanged() {
    const int position = main_.listIndex();
    if (position < 0) {
        shown_ = QPersistentModelIndex();
        return;
    }
    const QModelIndex selected = main_.tasks().index(position, PendingTasks::DisplayColumn);
    if (shown_ == selected)
        return;
    shown_ = selected;
    List1_Click();
}

void PendingTasksPanel::List1_Click() {
    const int position = main_.listIndex();
    if (position < 0)
        return;
    const QString number = taskNumberOf(main_.tasks().record(position));
    try {
        main_.Rich1->setNoteText(noteBoxText(main_.store().readNote(number)));
    } catch (const Failure& failure) {
        // Loading the note is the last step, so going on after the error box
        // leaves the note box as it was either way.
        main_.ask(noteDisplayFailurePrompt(failure));
    }
}

void PendingTasksPanel::sil1_Click() {
    const int position = main_.listIndex();
    if (position < 0) {
        main_.applicationTitle().warn(main_.services().prompter,
                                      QStringLiteral("Önce bekleyen bir görev seçmelisiniz..."));
        main_.Rich1->setFocus();
        return;
    }
    // The task is the one named in the question, even if the lists are
    // rebuilt while the question is open.
    const QString display = main_.tasks().display(position);
    const QString record = main_.tasks().record(position);
    const PromptAnswer answer = main_.ask(
        Prompt{display + QStringLiteral(" silinecek eminmisiniz?"), QStringLiteral("Görev Sil"),
               PromptButtons::YesNo, PromptIcon::Information, PromptAnswer::No});
    if (answer == PromptAnswer::Yes) {
        const QString number = taskNumberOf(record);
        const int now = positionOfRecord(main_.tasks(), position, record);
        // A task its reminder has taken meanwhile belongs to the reminder
        // window now: its note is left to that window.
        if (now >= 0) {
            main_.tasks().removeAt(now);
            // The lists already show the task gone; a note file that is
            // missing or a task file that cannot be written changes nothing
            // of that, and the next rebuild shows what the files hold. The
            // task file goes first and the note only once the record is out
            // of it: cut short in between, or with the task file unwritable,
            // the task keeps its note instead of being listed without one.
            main_.store().removeTaskInBackground(main_.tasks().entries(), number);
        }
        main_.Rich1->setNoteText(QString());
    }
    main_.writeCountRecorded();
    main_.setListIndex(-1);
    main_.Rich1->setNoteText(QString());
    main_.Rich1->setFocus();
}
