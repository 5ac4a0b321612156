#pragma once

#include <QIdentityProxyModel>
#include <functional>

// One column of a table model as a list model of its own, row for row the
// same: a view over it, and whoever asks that view's model (a screen
// reader), sees that column and nothing beside it.
class DisplayColumnModel final : public QIdentityProxyModel {
    Q_OBJECT
public:
    DisplayColumnModel(QAbstractItemModel* source, int column, QObject* parent = nullptr);

    // What a screen reader says for a row where the view draws more than
    // its text (a mark); an empty text leaves the row's own.
    using SpokenText = std::function<QString(int row)>;
    void setSpokenText(SpokenText spoken) { spoken_ = std::move(spoken); }

    int columnCount(const QModelIndex& parent = {}) const override;
    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex mapFromSource(const QModelIndex& sourceIndex) const override;
    QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    int column_;
    SpokenText spoken_;
};
