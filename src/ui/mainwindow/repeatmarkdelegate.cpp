/*
 * Adds the repeat mark to entries of the visible pending list whose task the repeat book lists,
 * only when the view paints them. textShown maps the entry back through any proxy models to read
 * the record beside it, and initStyleOption puts that text into what the view draws.
 */
#include "ui/mainwindow/repeatmarkdelegate.h"

#include "core/repeat/repeatbook.h"
#include "core/store/pendingtasks.h"
#include "core/store/taskrecord.h"

#include <QAbstractProxyModel>

RepeatMarkDelegate::RepeatMarkDelegate(const RepeatBook& repeats, QObject* parent)
    : QStyledItemDelegate(parent), repeats_(repeats) {
}

QString RepeatMarkDelegate::textShown(const QModelIndex& index) const {
    QString text = index.data().toString();
    if (repeats_.count() == 0)
        return text;
    // The view may show the display column through a model of its own; the
    // record lies beside it in the lists' model.
    QModelIndex listed = index;
    // Proxies may be stacked, so mapping goes on until the index belongs to a model that is no
    // proxy; only there does the record column sit in the same row.
    while (const auto* proxy = qobject_cast<const QAbstractProxyModel*>(listed.model()))
        listed = proxy->mapToSource(listed);
    const QString record = listed.siblingAtColumn(PendingTasks::RecordColumn).data().toString();
    if (repeats_.repeats(taskNumberOf(record)))
        text += mark();
    return text;
}

void RepeatMarkDelegate::initStyleOption(QStyleOptionViewItem* option,
                                         const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    // With no repeats the base call's text stays, and the per-entry lookup is skipped.
    if (repeats_.count() > 0)
        option->text = textShown(index);
}
