#include "ui/mainwindow/pendingtaskspanel.h"

#include "core/common/logging.h"
#include "core/reminders/skipfailure.h"
#include "core/repeat/repeatbook.h"
#include "core/store/notetext.h"
#include "core/store/taskloading.h"
#include "core/store/taskprompts.h"
#include "core/store/taskrecord.h"
#include "ui/common/namedwidgets.h"
#include "ui/common/programcontext.h"
#include "ui/mainwindow/displaycolumnmodel.h"
#include "ui/mainwindow/repeatmarkdelegate.h"

#include <QItemSelectionModel>
#include <QKeyEvent>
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
    auto* shown = new DisplayColumnModel(&tasks, PendingTasks::DisplayColumn, this);
    // The view marks a repeating task with " ↻"; a screen reader says so.
    shown->setSpokenText([this](int row) {
        const PendingTasks& listed = context_.tasks();
        if (context_.repeats().count() == 0 || row >= listed.count() ||
            !context_.repeats().repeats(taskNumberOf(listed.record(row))))
            return QString();
        return listed.display(row) + RepeatMarkDelegate::spokenMark();
    });
    List1->setModel(shown);
    List1->setUniformItemSizes(true);
    List1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    List1->setItemDelegate(new RepeatMarkDelegate(context_.repeats(), List1));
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
    // A double click or Enter on an entry opens it for editing; a single
    // click only shows its note, whatever the desktop's click setting.
    connect(List1, &QAbstractItemView::doubleClicked, this, &PendingTasksPanel::editSelectedTask);
    List1->installEventFilter(this);
}

bool PendingTasksPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == List1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            editSelectedTask();
            return true;
        }
    }
    return QGroupBox::eventFilter(watched, event);
}

void PendingTasksPanel::editSelectedTask() {
    const int position = selectedPosition();
    if (position < 0)
        return;
    Q_EMIT editRequested(context_.tasks().record(position));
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
    const QString number = taskNumberOf(record);
    if (answer == PromptAnswer::Yes && context_.repeats().repeats(number)) {
        const PromptAnswer stop = context_.ask(
            Prompt{display + QStringLiteral(" her seferinde yinelenen bir görev.\r\n"
                                            "Tekrarı da durdurulsun mu? (Hayır: yalnızca bu kez "
                                            "silinir, görev bir sonraki zamanında yine gelir.)"),
                   QStringLiteral("Görev Sil"), PromptButtons::YesNo, PromptIcon::Information,
                   PromptAnswer::No});
        const int now = positionOfRecord(context_.tasks(), position, record);
        if (now >= 0)
            removeRepeatingTask(now, record, stop == PromptAnswer::Yes);
        Q_EMIT noteToClear();
    } else if (answer == PromptAnswer::Yes) {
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

void PendingTasksPanel::removeRepeatingTask(int position, const QString& record, bool stopRepeat) {
    TaskStore& store = context_.store();
    RepeatBook& repeats = context_.repeats();
    PendingTasks& tasks = context_.tasks();
    const QString number = taskNumberOf(record);
    std::optional<QString> next;
    if (!stopRepeat) {
        // The next occurrence (note and rule) is written before this one
        // leaves the task file; if it cannot be, nothing is deleted.
        const QDateTime now = context_.clock().now();
        try {
            next = repeats.writeNextOccurrence(
                store, number, store.readNote(number), WallTime::ofRecord(record, now),
                WallTime::of(now), QTimeZone::systemTimeZone(), now.time().msecsSinceStartOfDay());
        } catch (const Failure& failure) {
            context_.ask(Prompt{QStringLiteral("Görevin bir sonraki zamanı eklenemedi, görev "
                                               "silinmedi.\r\nHata no : %1 - %2")
                                    .arg(failure.number())
                                    .arg(failure.description),
                                QStringLiteral("Görev Sil"), PromptButtons::Ok,
                                PromptIcon::Critical, std::nullopt});
            return;
        }
    }
    tasks.removeAt(position);
    if (next)
        tasks.insertSorted(TaskRecord::fromLine(*next).display(), *next);
    // As for any deletion, failures from here on change nothing of the
    // lists; the order keeps the task listed with its note and rule until
    // the task file no longer lists it. The file is changed as it is now.
    if (!runSkippingFailure([&] {
            const QByteArray file =
                store.changeRecords({record}, next ? QStringList{*next} : QStringList{});
            if (store.lastChangeMetOtherEdits())
                followTaskFile(tasks, file, context_.clock().now());
        }))
        return;
    runSkippingFailure([&] { repeats.removeRule(store, number); });
    store.deleteNote(number);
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
