/*
 * Shows one source column as a flat, single-column model. index and mapFromSource admit only that
 * column's cells, and mapToSource sends each row back to it. Data passes through unchanged except
 * the accessible text, which the spoken-text function may supply per row.
 */
#include "ui/mainwindow/displaycolumnmodel.h"

DisplayColumnModel::DisplayColumnModel(QAbstractItemModel* source, int column, QObject* parent)
    : QIdentityProxyModel(parent), column_(column) {
    setSourceModel(source);
}

int DisplayColumnModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 1;
}

QModelIndex DisplayColumnModel::index(int row, int column, const QModelIndex& parent) const {
    if (parent.isValid() || column != 0 || row < 0 || row >= rowCount())
        return {};
    return createIndex(row, 0);
}

QModelIndex DisplayColumnModel::mapFromSource(const QModelIndex& sourceIndex) const {
    // Cells of other source columns have no place in this model.
    if (!sourceIndex.isValid() || sourceIndex.column() != column_)
        return {};
    return createIndex(sourceIndex.row(), 0);
}

QModelIndex DisplayColumnModel::mapToSource(const QModelIndex& proxyIndex) const {
    if (!proxyIndex.isValid() || !sourceModel())
        return {};
    return sourceModel()->index(proxyIndex.row(), column_);
}

QVariant DisplayColumnModel::data(const QModelIndex& index, int role) const {
    if (role == Qt::AccessibleTextRole && spoken_ && index.isValid()) {
        const QString spoken = spoken_(index.row());
        // An empty text falls back to the source's own data.
        if (!spoken.isEmpty())
            return spoken;
    }
    return QIdentityProxyModel::data(index, role);
}
