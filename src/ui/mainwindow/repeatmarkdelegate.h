#pragma once

#include <QStyledItemDelegate>

class RepeatBook;

// Shows a repeating task's entry in the visible list followed by " ↻". The
// mark is the view's alone: the list's entries and the task file keep their
// layout.
class RepeatMarkDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    RepeatMarkDelegate(const RepeatBook& repeats, QObject* parent = nullptr);

    static QString mark() { return QStringLiteral(" \u21bb"); }
    // What a screen reader hears after the entry in place of the mark.
    static QString spokenMark() { return QStringLiteral(", yinelenen görev"); }
    // The text the view shows for an entry of the visible list.
    QString textShown(const QModelIndex& index) const;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    const RepeatBook& repeats_;
};
