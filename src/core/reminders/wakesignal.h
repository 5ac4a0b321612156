#pragma once

#include <QObject>

// Tells when the machine wakes from sleep. The reminder clock's ticks stand
// still while the machine sleeps; this lets the due check run at once on
// waking instead of up to a tick later. Without a source of such news (as in
// the tests, or on a system without one) it never fires.
class WakeSignal : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Starts listening; called once the program has started.
    virtual void listen() {}

Q_SIGNALS:
    void woke();
};
