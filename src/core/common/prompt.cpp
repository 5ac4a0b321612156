#include "core/common/prompt.h"

PromptAnswer ApplicationTitle::warn(Prompter& prompter, const QString& text) {
    // The warning is shown with the application title set to "Uyarı".
    title_ = QStringLiteral("Uyarı");
    const PromptAnswer answer = prompter.ask(
        Prompt{text, std::nullopt, PromptButtons::Ok, PromptIcon::None, std::nullopt}, title_);
    title_ = afterWarning();
    return answer;
}

PromptAnswer ask(Prompter& prompter, const ApplicationTitle& title, const Prompt& prompt) {
    return prompter.ask(prompt, title.current());
}
