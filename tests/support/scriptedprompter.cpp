/*
 * Checks the message boxes a program asks for against a queue of scripted steps, and answers them.
 * expect() appends steps to the queue. Each ask() records the box with the title actually shown,
 * runs the whileAsking hook, then takes the front step, compares it and returns its answer. Only
 * the first mismatch or unexpected box is kept as the failure; later ones only print a warning.
 * verifyAllUsed() goes after the code under test has finished: it reports any leftover step and
 * empties the queue.
 */
#include "scriptedprompter.h"

#include <QTest>

namespace {

// Readable names for enum values in failure messages; "?" covers a value outside the listed
// enumerators.
const char* buttonsName(PromptButtons b) {
    switch (b) {
    case PromptButtons::Ok:
        return "Ok";
    case PromptButtons::OkCancel:
        return "OkCancel";
    case PromptButtons::YesNo:
        return "YesNo";
    }
    return "?";
}

const char* iconName(PromptIcon i) {
    switch (i) {
    case PromptIcon::None:
        return "None";
    case PromptIcon::Information:
        return "Information";
    case PromptIcon::Exclamation:
        return "Exclamation";
    case PromptIcon::Critical:
        return "Critical";
    }
    return "?";
}

// A prompt without a default answer prints as "-".
const char* answerName(std::optional<PromptAnswer> a) {
    if (!a)
        return "-";
    switch (*a) {
    case PromptAnswer::Ok:
        return "Ok";
    case PromptAnswer::Cancel:
        return "Cancel";
    case PromptAnswer::Yes:
        return "Yes";
    case PromptAnswer::No:
        return "No";
    }
    return "?";
}

} // namespace

QString describe(const Prompt& p, const QString& shownTitle) {
    QString text = p.text;
    // CR and LF become visible markers, so "a\rb" prints as "a<CR>b": a multi-line text stays on
    // one warning line, and a CR-versus-LF difference shows up in a mismatch.
    text.replace(QLatin1Char('\r'), QLatin1String("<CR>"))
        .replace(QLatin1Char('\n'), QLatin1String("<LF>"));
    // own=yes means the prompt carries its own title; shownTitle is what appears in either case.
    return QStringLiteral("[%1] title=%2 (own=%3) buttons=%4 icon=%5 default=%6")
        .arg(text, shownTitle, p.title ? QStringLiteral("yes") : QStringLiteral("no"),
             QLatin1String(buttonsName(p.buttons)), QLatin1String(iconName(p.icon)),
             QLatin1String(answerName(p.defaultAnswer)));
}

ScriptedPrompter::~ScriptedPrompter() = default;

void ScriptedPrompter::expect(const Prompt& prompt, const QString& shownTitle,
                              PromptAnswer answer) {
    script_.append(Step{prompt, shownTitle, answer});
}

PromptAnswer ScriptedPrompter::ask(const Prompt& prompt, const QString& applicationTitle) {
    // A prompt's own title wins over the application title, and the comparison below uses the
    // title that results.
    const QString shown = prompt.title.value_or(applicationTitle);
    // Recorded before the script is checked, so asked() also lists unexpected boxes; the
    // placeholder answer is overwritten only when a step is consumed.
    asked_.append(Step{prompt, shown, PromptAnswer::Ok});
    if (whileAsking)
        whileAsking();
    if (script_.isEmpty()) {
        // Keeps only the first problem, so the final message names where things first went wrong.
        if (failure_.isEmpty())
            failure_ = QStringLiteral("unexpected box ") + describe(prompt, shown);
        qWarning().noquote() << failure_;
        // The safe answer: never let an unexpected box change data.
        return prompt.buttons == PromptButtons::YesNo      ? PromptAnswer::No
               : prompt.buttons == PromptButtons::OkCancel ? PromptAnswer::Cancel
                                                           : PromptAnswer::Ok;
    }
    // The step is consumed even on a mismatch, so later boxes are compared with later steps, and
    // the scripted answer is still returned.
    const Step step = script_.takeFirst();
    if (!(step.prompt == prompt) || step.shownTitle != shown) {
        if (failure_.isEmpty())
            failure_ = QStringLiteral("box mismatch\n  expected ") +
                       describe(step.prompt, step.shownTitle) + QStringLiteral("\n  asked    ") +
                       describe(prompt, shown);
        qWarning().noquote() << failure_;
    }
    asked_.last().answer = step.answer;
    return step.answer;
}

bool ScriptedPrompter::verifyAllUsed() {
    // Computed before failure_ is set below, so the result is false for leftover steps and for any
    // earlier failure.
    const bool ok = script_.isEmpty() && failure_.isEmpty();
    // Only the first leftover step is named. failure_ is never cleared, so a second call still
    // returns false after any failure.
    if (!script_.isEmpty() && failure_.isEmpty())
        failure_ = QStringLiteral("unused answer for ") +
                   describe(script_.first().prompt, script_.first().shownTitle);
    script_.clear();
    return ok;
}

Prompt okBox(const QString& text, std::optional<QString> title, PromptIcon icon) {
    // A plain Ok box carries no default answer.
    return Prompt{text, std::move(title), PromptButtons::Ok, icon, std::nullopt};
}

Prompt question(const QString& text, std::optional<QString> title, PromptButtons buttons,
                PromptIcon icon, std::optional<PromptAnswer> defaultAnswer) {
    return Prompt{text, std::move(title), buttons, icon, defaultAnswer};
}

// The two sentences are joined by a lone CR, not LF; the box is a YesNo with an exclamation icon
// that defaults to No.
Prompt pastMomentQuestion(const QString& moment) {
    return question(moment + QStringLiteral(" tarihine kayıt yapıyorsunuz!\rBu tarih şu anda "
                                            "geçmişi gösteriyor."),
                    QStringLiteral("Emin misiniz?"), PromptButtons::YesNo, PromptIcon::Exclamation,
                    PromptAnswer::No);
}
