#include "platform/linux/logindwakesignal.h"

#include <QDBusConnection>

void LogindWakeSignal::listen() {
    // No service name: naming it would ask the bus for logind's owner, a
    // round trip the start-up need not wait for. A stray signal of the same
    // name only runs one more due check.
    QDBusConnection::systemBus().connect(QString(), QStringLiteral("/org/freedesktop/login1"),
                                         QStringLiteral("org.freedesktop.login1.Manager"),
                                         QStringLiteral("PrepareForSleep"), this,
                                         SLOT(sleepChanging(bool)));
}

void LogindWakeSignal::sleepChanging(bool goingToSleep) {
    if (!goingToSleep)
        Q_EMIT woke();
}
