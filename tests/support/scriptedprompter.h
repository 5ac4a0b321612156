#pragma once

#include "core/common/prompt.h"

#include <QList>
#include <QString>
#include <functional>

// Answers message boxes from a script given in advance. Every box asked must
// match the next expected one exactly (text, title shown, buttons, default,
// icon); an unexpected box, a mismatch or an answer left unused fails the
// test.
class ScriptedPrompter final : public Prompter {
public:
    struct Step {
        Prompt prompt;
        QString shownTitle;
        PromptAnswer answer;
    };

    ~ScriptedPrompter() override;

    // Expects a box and gives it an answer.
    void expect(const Prompt& prompt, const QString& shownTitle, PromptAnswer answer);
    PromptAnswer ask(const Prompt& prompt, const QString& applicationTitle) override;

    // Runs while each box is up, before it is answered.
    std::function<void()> whileAsking;

    // Everything asked so far, in order.
    const QList<Step>& asked() const { return asked_; }
    int pending() const { return int(script_.size()); }
    // Fails the current test when an answer is left unused; clears the script.
    bool verifyAllUsed();
    // The first mismatch seen, empty when none.
    const QString& failure() const { return failure_; }

private:
    QList<Step> script_;
    QList<Step> asked_;
    QString failure_;
};

QString describe(const Prompt& prompt, const QString& shownTitle);

// Helpers for the boxes of the program.
Prompt okBox(const QString& text, std::optional<QString> title = std::nullopt,
             PromptIcon icon = PromptIcon::None);
Prompt question(const QString& text, std::optional<QString> title, PromptButtons buttons,
                PromptIcon icon, std::optional<PromptAnswer> defaultAnswer);
// The question before a task is put on a moment gone or on the current
// minute: "05.12.2026 ve 14:05".
Prompt pastMomentQuestion(const QString& moment);

// Fails the test when a box was unexpected, mismatched or left unanswered.
#define VERIFY_PROMPTS(prompter)                                                                   \
    QVERIFY2((prompter).verifyAllUsed(), qPrintable((prompter).failure()))
