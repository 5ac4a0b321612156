#pragma once

#include "core/common/prompt.h"

// Shows prompts as modal message boxes with the exact text, title, buttons,
// default button and icon asked for.
class MessageBoxPrompter final : public Prompter {
public:
    PromptAnswer ask(const Prompt& prompt, const QString& applicationTitle) override;
};
