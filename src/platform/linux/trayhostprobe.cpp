/*
 * Reports whether the tray host delivers double clicks. On X11 or Wayland with D-Bus tray support,
 * the answer is no when a StatusNotifier host is registered; otherwise it is yes.
 */
#include "ui/mainwindow/trayhostprobe.h"

#include <QGuiApplication>

#ifdef VELMORICI_TRAY_DBUS
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#endif

namespace {

#ifdef VELMORICI_TRAY_DBUS
// Returns false when there is no bus, no registered watcher, or the property cannot be read.
bool statusNotifierHostRegistered() {
    const QString watcher = QStringLiteral("org.kde.StatusNotifierWatcher");
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface() || !bus.interface()->isServiceRegistered(watcher))
        return false;
    QDBusInterface host(watcher, QStringLiteral("/StatusNotifierWatcher"), watcher, bus);
    return host.isValid() && host.property("IsStatusNotifierHostRegistered").toBool();
}
#endif

} // namespace

bool trayHostReportsDoubleClicks() {
#ifdef VELMORICI_TRAY_DBUS
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland")))
        return !statusNotifierHostRegistered();
#endif
    // Other platforms, and builds without D-Bus tray support, always answer true.
    return true;
}
