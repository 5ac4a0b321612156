#include "ui/mainwindow/pendingtaskspanel.h"

#include "core/store/notetext.h"
#include "core/store/taskprompts.h"
#include "core/store/taskrecord.h"
#include "ui/common/namedwidgets.h"
#include "ui/common/programcontext.h"
#include "ui/mainwindow/displaycolumnmodel.h"

#include <QItemSelectionModel>
#include <QListView>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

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

PendingTasksPanel::PendingTasksPanel(ProgramContext& context, QWidget* parent)
    : QGroupBox(QStringLiteral(" Bekleyen görevler "), parent), context_(context) {
    setObjectName(QStringLiteral("frbekleyen"));
    // One model behind both lists keeps them paired.
    PendingTasks& tasks = context_.tasks();
    List1 = named(new QListView(this), "List1",
                  QStringLiteral(" Velmorılmak üzere bekleyen görevler burada görülebilir. "));
    List1->setAccessibleName(QStringLiteral("Bekleyen görevler"));
    // The visible list shows the display column only, and a screen reader
    // asks the view's model for every column: through this model it finds
    // one item per task, not the hidden records beside them.
    List1->setModel(new DisplayColumnModel(&tasks, PendingTasks::DisplayColumn, this));
    List1->setUniformItemSizes(true);
    List1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    List2 = named(new QListView(this), "List2");
    List2->setModel(&tasks);
    List2->setModelColumn(PendingTasks::RecordColumn);
    List2->setUniformItemSizes(true);
    List2->setVisible(false);
    List2->setAccessibleName(QStringLiteral("Görev kayıtları"));
    sil1 = button(this, "sil1", QStringLiteral("Sil"),
                  QStringLiteral(" Seçtiğiniz kayıtlı bir görevi siler. "));
    Label7 = label(this, "Label7", QStringLiteral("Görev kaydı yok"),
                   QStringLiteral(" Bekleyen kaç görev olduğunu gösterir. "));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(List1, 1);
    layout->addWidget(List2);
    layout->addWidget(Label7);
    layout->addWidget(sil1);

    QAbstractItemModel* model = List1->model();
    QItemSelectionModel* selection = List1->selectionModel();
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
        QObject::disconnect(model, SIGNAL(rowsAboutToBeRemoved(QModelIndex, int, int)), List1,
                            SLOT(rowsAboutToBeRemoved(QModelIndex, int, int)));
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            &PendingTasksPanel::rowsAboutToGo);
    if (viewHandlerMoved)
        QObject::connect(model, SIGNAL(rowsAboutToBeRemoved(QModelIndex, int, int)), List1,
                         SLOT(rowsAboutToBeRemoved(QModelIndex, int, int)));

    connect(sil1, &QPushButton::clicked, this, &PendingTasksPanel::deleteSelectedTask);
    // Delete on the list deletes the selected task, asking first as "Sil" does.
    auto* deleteKey = new QShortcut(QKeySequence::Delete, List1);
    deleteKey->setContext(Qt::WidgetShortcut);
    connect(deleteKey, &QShortcut::activated, sil1, &QPushButton::click);
}

void PendingTasksPanel::rowsAboutToGo(const QModelIndex& parent, int first, int last) {
    if (parent.isValid())
        return;
    const QModelIndex current = List1->currentIndex();
    if (current.isValid() && current.row() >= first && current.row() <= last)
        List1->selectionModel()->clear();
}

void PendingTasksPanel::selectionMayHaveChanged() {
    const int position = selectedPosition();
    if (position < 0) {
        shown_ = QPersistentModelIndex();
        return;
    }
    const QModelIndex selected = context_.tasks().index(position, PendingTasks::DisplayColumn);
    if (shown_ == selected)
        return;
    shown_ = selected;
    showSelectedNote();
}

void PendingTasksPanel::showSelectedNote() {
    const int position = selectedPosition();
    if (position < 0)
        return;
    const QString number = taskNumberOf(context_.tasks().record(position));
    try {
        Q_EMIT noteToShow(noteBoxText(context_.store().readNote(number)));
    } catch (const Failure& failure) {
        // Loading the note is the last step, so going on after the error box
        // leaves the note box as it was either way.
        context_.ask(noteDisplayFailurePrompt(failure));
    }
}

void PendingTasksPanel::deleteSelectedTask() {
    const int position = selectedPosition();
    if (position < 0) {
        context_.warn(QStringLiteral("Önce bekleyen bir görev seçmelisiniz..."));
        Q_EMIT noteToFocus();
        return;
    }
    // The task is the one named in the question, even if the lists are
    // rebuilt while the question is open.
    const QString display = context_.tasks().display(position);
    const QString record = context_.tasks().record(position);
    const PromptAnswer answer = context_.ask(
        Prompt{display + QStringLiteral(" silinecek eminmisiniz?"), QStringLiteral("Görev Sil"),
               PromptButtons::YesNo, PromptIcon::Information, PromptAnswer::No});
    if (answer == PromptAnswer::Yes) {
        const QString number = taskNumberOf(record);
        const int now = positionOfRecord(context_.tasks(), position, record);
        // A task its reminder has taken meanwhile belongs to the reminder
        // window now: its note is left to that window.
        if (now >= 0) {
            context_.tasks().removeAt(now);
            // The lists already show the task gone; a note file that is
            // missing or a task file that cannot be written changes nothing
            // of that, and the next rebuild shows what the files hold. The
            // task file goes first and the note only once the record is out
            // of it: cut short in between, or with the task file unwritable,
            // the task keeps its note instead of being listed without one.
            context_.store().removeTaskInBackground(record, number);
        }
        Q_EMIT noteToClear();
    }
    writeCountRecorded();
    selectPosition(-1);
    Q_EMIT noteToClear();
}

int PendingTasksPanel::selectedPosition() const {
    const QModelIndex current = List1->currentIndex();
    if (!current.isValid() || !List1->selectionModel()->isSelected(current))
        return -1;
    return current.row();
}

void PendingTasksPanel::selectPosition(int position) {
    PendingTasks& tasks = context_.tasks();
    if (position < 0 || position >= tasks.count()) {
        List1->selectionModel()->clear();
        return;
    }
    List1->setCurrentIndex(List1->model()->index(position, 0));
}

void PendingTasksPanel::writeCountRecorded() {
    Label7->setText(countCaptionRecorded(context_.tasks().count()));
}

void PendingTasksPanel::writeCountWaiting() {
    Label7->setText(countCaptionWaiting(context_.tasks().count()));
}
