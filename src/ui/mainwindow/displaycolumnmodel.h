#pragma once

#include <QIdentityProxyModel>

// One column of a table model as a list model of its own, row for row the
// same: a view over it, and whoever asks that view's model (a screen
// reader), sees that column and nothing beside it.
class DisplayColumnModel final : public QIdentityProxyModel {
    Q_OBJECT
public:
    DisplayColumnModel(QAbstractItemModel* source, int column, QObject* parent = nullptr);

    int columnCount(const QModelIndex& parent = {}) const override;
    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex mapFromSource(const QModelIndex& sourceIndex) const override;
    QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;

private:
    int column_;
};
