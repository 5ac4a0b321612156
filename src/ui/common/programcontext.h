#pragma once

#include "core/common/prompt.h"
#include "core/repeat/repeatbook.h"
#include "core/store/pendingtasks.h"
#include "core/store/taskstore.h"
#include "ui/common/services.h"

// What every window of the program works on: the services handed in from
// outside, the application title of the moment, the data folder's store and
// the pending tasks. The main window owns it; the panels and the reminder
// windows are given it, and reach no other window's controls.
class ProgramContext {
public:
    explicit ProgramContext(Services& services) : services_(services) {}
    ProgramContext(const ProgramContext&) = delete;
    ProgramContext& operator=(const ProgramContext&) = delete;

    Services& services() { return services_; }
    const Clock& clock() const { return services_.clock; }
    ApplicationTitle& applicationTitle() { return applicationTitle_; }
    TaskStore& store() { return store_; }
    PendingTasks& tasks() { return tasks_; }
    // The repeat rules of the pending tasks, from the side file.
    RepeatBook& repeats() { return repeats_; }

    // Shows a box that may fall back on the application title.
    PromptAnswer ask(const Prompt& prompt) {
        return ::ask(services_.prompter, applicationTitle_, prompt);
    }
    // A warning titled "Uyarı", which switches the application title.
    PromptAnswer warn(const QString& text) {
        return applicationTitle_.warn(services_.prompter, text);
    }

private:
    Services& services_;
    ApplicationTitle applicationTitle_;
    TaskStore store_;
    PendingTasks tasks_;
    RepeatBook repeats_;
};
