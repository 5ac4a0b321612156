/*
 * Shows a Prompt as a modal QMessageBox and maps the answer back. iconOf and buttonOf translate
 * the prompt's enums to Qt's. ask builds the box, runs it with exec and turns the pressed standard
 * button into a PromptAnswer. It picks an answer itself when the box closes without one.
 */
#include "ui/common/messageboxprompter.h"

#include <QMessageBox>

namespace {

QMessageBox::Icon iconOf(PromptIcon icon) {
    switch (icon) {
    case PromptIcon::Information:
        return QMessageBox::Information;
    case PromptIcon::Exclamation:
        return QMessageBox::Warning;
    case PromptIcon::Critical:
        return QMessageBox::Critical;
    case PromptIcon::None:
        break;
    }
    // PromptIcon::None, like any value the switch does not name, gives a box with no icon.
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButton buttonOf(PromptAnswer answer) {
    switch (answer) {
    case PromptAnswer::Ok:
        return QMessageBox::Ok;
    case PromptAnswer::Cancel:
        return QMessageBox::Cancel;
    case PromptAnswer::Yes:
        return QMessageBox::Yes;
    case PromptAnswer::No:
        return QMessageBox::No;
    }
    return QMessageBox::NoButton;
}

} // namespace

PromptAnswer MessageBoxPrompter::ask(const Prompt& prompt, const QString& applicationTitle) {
    QMessageBox box;
    box.setObjectName(QStringLiteral("MsgBox"));
    box.setIcon(iconOf(prompt.icon));
    // A prompt without its own title takes the application title passed in.
    box.setWindowTitle(prompt.title.value_or(applicationTitle));
    box.setText(prompt.text);
    // Plain text, so characters that look like markup are shown as written rather than read as
    // rich text.
    box.setTextFormat(Qt::PlainText);
    switch (prompt.buttons) {
    case PromptButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case PromptButtons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case PromptButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    }
    if (prompt.defaultAnswer)
        box.setDefaultButton(buttonOf(*prompt.defaultAnswer));
    // A message box must be answered even while the program's other windows
    // stay on top of everything.
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    // exec blocks until the box closes. Cancel also falls into the default branch, which for
    // OkCancel gives Cancel back; Escape on a Yes/No box gives No.
    switch (box.exec()) {
    case QMessageBox::Ok:
        return PromptAnswer::Ok;
    case QMessageBox::Yes:
        return PromptAnswer::Yes;
    case QMessageBox::No:
        return PromptAnswer::No;
    default:
        // Escape or the close box: Cancel where offered, else the safe answer.
        return prompt.buttons == PromptButtons::YesNo      ? PromptAnswer::No
               : prompt.buttons == PromptButtons::OkCancel ? PromptAnswer::Cancel
                                                           : PromptAnswer::Ok;
    }
}
