#pragma once

#include <QString>
#include <optional>

// Every message box of the program is described by one of these and shown
// through a Prompter, so tests can check exactly what was asked.
enum class PromptButtons { Ok, OkCancel, YesNo };
enum class PromptAnswer { Ok, Cancel, Yes, No };
enum class PromptIcon { None, Information, Exclamation, Critical };

struct Prompt {
    QString text;
    // No title of its own: the box shows the application title of the moment.
    std::optional<QString> title;
    PromptButtons buttons = PromptButtons::Ok;
    PromptIcon icon = PromptIcon::None;
    // Only meaningful for questions; OK boxes default to their one button.
    std::optional<PromptAnswer> defaultAnswer;

    bool operator==(const Prompt&) const = default;
};

class Prompter {
public:
    virtual ~Prompter() = default;
    // Shows the box modally and returns the button pressed.
    virtual PromptAnswer ask(const Prompt& prompt, const QString& applicationTitle) = 0;
};

// The application title shown by boxes without a title of their own. It reads
// "Velmorıcı" until the first warning titled "Uyarı", "Velmorici" after it.
class ApplicationTitle {
public:
    const QString& current() const { return title_; }
    // Shows a warning whose title is "Uyarı" and switches the title for good.
    PromptAnswer warn(Prompter& prompter, const QString& text);

    static QString initial() { return QStringLiteral("Velmorıcı"); }
    static QString afterWarning() { return QStringLiteral("Velmorici"); }

private:
    QString title_ = initial();
};

// Shortcut for boxes that go through the application title.
PromptAnswer ask(Prompter& prompter, const ApplicationTitle& title, const Prompt& prompt);
