#pragma once

#include <QPlainTextEdit>

// A plain-text note box. It holds only what the task files can store: any
// character outside the Turkish code page becomes "?" as it is typed or
// pasted. With a length limit, input that would make the note longer than
// the limit is refused; a longer note set by the program is kept whole.
class NoteBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit NoteBox(QWidget* parent = nullptr, int maxLength = -1);

    // Sets the note from the program: never cut, only filtered.
    void setNoteText(const QString& text);
    QString noteText() const { return toPlainText(); }
    int maxLength() const { return maxLength_; }

private:
    void filterInput();

    int maxLength_;
    QString accepted_;
    bool filtering_ = false;
};

constexpr int kNoteMaxLength = 512;
