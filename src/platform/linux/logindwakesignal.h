#pragma once

#include "core/reminders/wakesignal.h"

// Waking from sleep as logind announces it on the system bus: its signal
// PrepareForSleep(false). Where there is no system bus or no logind, it
// never fires. Listening costs nothing while the machine is idle: the bus
// sends the signal only around a sleep.
class LogindWakeSignal final : public WakeSignal {
    Q_OBJECT
public:
    using WakeSignal::WakeSignal;
    void listen() override;

private Q_SLOTS:
    void sleepChanging(bool goingToSleep);
};
