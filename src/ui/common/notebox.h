#pragma once

#include <QPlainTextEdit>

// A plain-text note box. It holds only what the task files can store: any
// character outside the Turkish code page becomes "?" as it is typed, pasted
// or dropped, so the box shows exactly what will be saved.
//
// With a length limit, input beyond the limit is refused: a key press that
// would pass it does nothing, and a paste or a drop keeps only what fits. A
// note the program puts into the box is kept whole even when it is longer;
// the user can then edit it within that length but not make it longer.
//
// Typing, pasting and dropping are filtered before they reach the text, so
// the undo history only ever holds what the box accepted. Text that code
// inserts by other means is put right afterwards.
class NoteBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit NoteBox(QWidget* parent = nullptr, int maxLength = -1);

    // Sets the note from the program: never cut, only filtered.
    void setNoteText(const QString& text);
    // The text as the box shows it; unlike toPlainText(), a no-break space
    // stays one.
    QString noteText() const;
    int maxLength() const { return maxLength_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    struct Change {
        int position = 0;
        int removed = 0;
        int added = 0;
    };

    // How many characters may come in where the given number goes out.
    int roomFor(int removed) const;
    // The input as the box may take it: filtered, and cut to the room left.
    QString admissible(const QString& input, int removed) const;
    void recordChange(int position, int removed, int added);
    void filterInput();
    Change locateChange(const QString& text) const;

    int maxLength_;
    // The longest note the box may hold: the limit, or a longer note the
    // program set; -1 for no limit.
    int ceiling_;
    // The text as it stood after the last accepted change.
    QString accepted_;
    // The change the document reported since the last text change; it is
    // only trusted when it agrees with the text before and after.
    Change reported_;
    int reportedChanges_ = 0;
    bool filtering_ = false;
};

constexpr int kNoteMaxLength = 512;
