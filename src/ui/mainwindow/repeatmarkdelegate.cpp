#include "ui/mainwindow/repeatmarkdelegate.h"

#include "core/repeat/repeatbook.h"
#include "core/store/pendingtasks.h"
#include "core/store/taskrecord.h"

RepeatMarkDelegate::RepeatMarkDelegate(const RepeatBook& repeats, QObject* parent)
    : QStyledItemDelegate(parent), repeats_(repeats) {
}

QString RepeatMarkDelegate::textShown(const QModelIndex& index) const {
    QString text = index.data().toString();
    if (repeats_.count() == 0)
        return text;
    const QString record = index.siblingAtColumn(PendingTasks::RecordColumn).data().toString();
    if (repeats_.repeats(taskNumberOf(record)))
        text += mark();
    return text;
}

void RepeatMarkDelegate::initStyleOption(QStyleOptionViewItem* option,
                                         const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    if (repeats_.count() > 0)
        option->text = textShown(index);
}
