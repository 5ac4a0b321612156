#include "ui/common/notebox.h"

#include "core/store/codepage.h"
#include "core/store/notetext.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <limits>

namespace {

// The key presses that put their text into the box, decided as the box
// itself decides: shortcuts held with Ctrl (undo, paste, ...) never do.
bool putsTextIn(const QKeyEvent* event) {
    const QString text = event->text();
    if (text.isEmpty())
        return false;
    const QChar c = text.at(0);
    if (c.category() == QChar::Other_Format)
        return true;
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ShiftModifier | Qt::ControlModifier))
        return false;
    return c.isPrint() || c.category() == QChar::Other_PrivateUse ||
           (c.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate()) ||
           c == QLatin1Char('\t');
}

} // namespace

NoteBox::NoteBox(QWidget* parent, int maxLength)
    : QPlainTextEdit(parent), maxLength_(maxLength), ceiling_(maxLength) {
    // Tab leaves the box, as it leaves every other control: a note holds no
    // tab characters, and the windows' tab orders reach past their note boxes.
    setTabChangesFocus(true);
    connect(document(), &QTextDocument::contentsChange, this, &NoteBox::recordChange);
    connect(this, &QPlainTextEdit::textChanged, this, &NoteBox::filterInput);
}

QString NoteBox::noteText() const {
    QString text = document()->toRawText();
    for (QChar& c : text)
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = QLatin1Char('\n');
    return text;
}

void NoteBox::setNoteText(const QString& text) {
    const QString kept = keepEncodable1254(text);
    filtering_ = true;
    setPlainText(kept);
    filtering_ = false;
    accepted_ = noteText();
    ceiling_ = maxLength_ < 0 ? -1 : std::max(maxLength_, int(accepted_.size()));
    reportedChanges_ = 0;
}

int NoteBox::roomFor(int removed) const {
    if (ceiling_ < 0)
        return std::numeric_limits<int>::max();
    return std::max(0, ceiling_ - (int(noteText().size()) - removed));
}

QString NoteBox::admissible(const QString& input, int removed) const {
    QString kept = keepEncodable1254(input);
    kept.truncate(std::min<qsizetype>(kept.size(), roomFor(removed)));
    return kept;
}

void NoteBox::keyPressEvent(QKeyEvent* event) {
    // Ctrl+Tab and Ctrl+Shift+Tab leave the box too, as they leave a text
    // box in most programs; Qt would type a tab for them.
    if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) &&
        !(event->modifiers() & Qt::AltModifier)) {
        const bool backwards =
            event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier);
        focusNextPrevChild(!backwards);
        event->accept();
        return;
    }
    const int selected = int(textCursor().selectedText().size());
    if (event == QKeySequence::InsertParagraphSeparator ||
        event == QKeySequence::InsertLineSeparator) {
        if (roomFor(selected) < 1) {
            event->accept();
            return;
        }
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    const QString text = event->text();
    if (!putsTextIn(event) || isReadOnly()) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    const QString kept = admissible(text, selected);
    if (kept.isEmpty()) {
        event->accept();
        return;
    }
    if (kept == text) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    QKeyEvent filtered(event->type(), event->key(), event->modifiers(), kept, event->isAutoRepeat(),
                       ushort(event->count()));
    QPlainTextEdit::keyPressEvent(&filtered);
    event->setAccepted(filtered.isAccepted());
}

void NoteBox::inputMethodEvent(QInputMethodEvent* event) {
    const QString commit = event->commitString();
    if (commit.isEmpty() || isReadOnly()) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    const int removed =
        int(textCursor().selectedText().size()) + std::max(0, event->replacementLength());
    const QString kept = admissible(commit, removed);
    if (kept == commit) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(kept, event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&filtered);
    event->setAccepted(filtered.isAccepted());
}

void NoteBox::insertFromMimeData(const QMimeData* source) {
    if (!source || !source->hasText() || isReadOnly()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    // Line ends count as the one character each that the box makes of them.
    const QString text = noteBoxText(source->text());
    const QString kept = admissible(text, int(textCursor().selectedText().size()));
    if (kept.isEmpty())
        return;
    QMimeData filtered;
    filtered.setText(kept);
    QPlainTextEdit::insertFromMimeData(&filtered);
}

void NoteBox::recordChange(int position, int removed, int added) {
    if (filtering_)
        return;
    reported_ = Change{position, removed, added};
    ++reportedChanges_;
}

NoteBox::Change NoteBox::locateChange(const QString& text) const {
    // The reported change, when it is the one change that turned the accepted
    // text into this one: it knows where among equal letters the input went.
    if (reportedChanges_ == 1) {
        const Change& c = reported_;
        if (c.position >= 0 && c.removed >= 0 && c.added >= 0 &&
            c.position + c.added <= text.size() && c.position + c.removed <= accepted_.size() &&
            text.size() - c.added == accepted_.size() - c.removed &&
            QStringView(text).left(c.position) == QStringView(accepted_).left(c.position) &&
            QStringView(text).mid(c.position + c.added) ==
                QStringView(accepted_).mid(c.position + c.removed))
            return c;
    }
    // Otherwise the part between what stayed the same at both ends.
    const qsizetype shorter = std::min(text.size(), accepted_.size());
    qsizetype prefix = 0;
    while (prefix < shorter && text[prefix] == accepted_[prefix])
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix &&
           text[text.size() - 1 - suffix] == accepted_[accepted_.size() - 1 - suffix])
        ++suffix;
    return Change{int(prefix), int(accepted_.size() - prefix - suffix),
                  int(text.size() - prefix - suffix)};
}

void NoteBox::filterInput() {
    if (filtering_)
        return;
    const QString text = noteText();
    const Change change = locateChange(text);
    reportedChanges_ = 0;

    const QString input = text.mid(change.position, change.added);
    QString kept = keepEncodable1254(input);
    if (ceiling_ >= 0)
        kept.truncate(std::max(0, ceiling_ - (int(text.size()) - change.added)));
    if (kept == input) {
        accepted_ = text;
        return;
    }
    // Only text inserted by code gets here: the box's own input was filtered
    // on its way in. The text is set anew, which also keeps the undo history
    // from ever bringing the refused text back.
    const QString corrected =
        text.left(change.position) + kept + text.mid(change.position + change.added);
    filtering_ = true;
    setPlainText(corrected);
    filtering_ = false;
    accepted_ = noteText();
    QTextCursor cursor = textCursor();
    cursor.setPosition(std::min(change.position + int(kept.size()), int(accepted_.size())));
    setTextCursor(cursor);
}
