#pragma once

#include "core/common/clock.h"
#include "core/common/instancelock.h"
#include "core/common/prompt.h"
#include "core/reminders/beepplan.h"
#include "core/reminders/desktopnotifier.h"
#include "core/reminders/wakesignal.h"
#include "core/settings/autostart.h"
#include "core/settings/programpath.h"
#include "core/settings/settingsstore.h"
#include "core/store/taskstore.h"

#include <QString>
#include <functional>

// What the windows need from outside: the clock, the message boxes, the
// stores and the platform services. The program hands in the real ones,
// tests their own.
struct Services {
    Clock& clock;
    Prompter& prompter;
    SettingsStore& settings;
    AutostartEntry& autostart;
    ToneOutput& tones;
    InstanceLock& singleInstance;
    // The command line after the program name, as one text.
    QString commandLine;
    // Where the running program lies; the marker file sits in its folder.
    ProgramPath programPath;
    // True when a tray host can show the icon; asked afresh each time, since
    // a panel may come up after the program.
    std::function<bool()> trayAvailable;
    // Ends the program at once with the given exit code.
    std::function<void(int)> endProgram;
    // The desktop's notifications; none where the program runs without.
    DesktopNotifier* notifier = nullptr;
    // News of the machine waking from sleep; none where there is no source.
    WakeSignal* wakeSignal = nullptr;
};
