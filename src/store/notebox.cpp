/*
 * Filters every change to the note box. Text that keepEncodable1254 alters is replaced by its
 * filtered form. A change that grows the note past maxLength_ is rolled back to accepted_, the
 * last text that passed. filtering_ marks the program's own setPlainText calls so that filterInput
 * ignores them.
 */
#include "notebox.h"

#include "store/codepage.h"

#include <QSignalBlocker>
#include <QTextCursor>

NoteBox::NoteBox(QWidget* parent, int maxLength) : QPlainTextEdit(parent), maxLength_(maxLength) {
    connect(this, &QPlainTextEdit::textChanged, this, &NoteBox::filterInput);
}

void NoteBox::setNoteText(const QString& text) {
    // accepted_ takes the filtered text even when it is over the limit. Later input is then
    // refused only if it grows the note further.
    const QString kept = keepEncodable1254(text);
    accepted_ = kept;
    // setPlainText fires textChanged. The flag makes filterInput return at once for that change.
    filtering_ = true;
    setPlainText(kept);
    filtering_ = false;
}

void NoteBox::filterInput() {
    if (filtering_)
        return;
    const QString text = toPlainText();
    const QString kept = keepEncodable1254(text);
    // Input is refused only when the text grows. A 600-character note with a limit of 512 refuses
    // a 601st character but allows deleting down to 599.
    const bool tooLong = maxLength_ >= 0 && kept.size() > maxLength_ && kept.size() > accepted_.size();
    if (!tooLong && kept == text) {
        accepted_ = text;
        return;
    }
    // Put the accepted or filtered text back with the cursor where the user was.
    QTextCursor cursor = textCursor();
    const int position = cursor.position();
    const QString replacement = tooLong ? accepted_ : kept;
    // The shift moves the cursor back by the refused characters. If 3 characters are typed at
    // position 17 into an accepted note of 512, the text has 515 characters, the cursor is at 20,
    // the shift is 3, and the cursor returns to 17.
    const int shift = tooLong ? int(text.size() - accepted_.size()) : 0;
    filtering_ = true;
    setPlainText(replacement);
    filtering_ = false;
    accepted_ = replacement;
    cursor = textCursor();
    cursor.setPosition(std::clamp(position - shift, 0, int(replacement.size())));
    setTextCursor(cursor);
    // Emitted after accepted_ and the cursor have been updated, so listeners see the final text
    // and cursor position.
    Q_EMIT textChanged();
}
