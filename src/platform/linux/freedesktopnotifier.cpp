/*
 * Sends notifications over the session bus without ever blocking. notify hands out handles
 * counting up from 1 and records each one in shown_. Until a single GetCapabilities reply says
 * whether the body is read as markup, notifications queue in waiting_; after that, send escapes
 * the body only when markup is read. The Notify reply stores the server id, and withdraw uses that
 * id to close the notification. A withdraw that comes before the id is known only marks the entry,
 * and send or its reply then drops or closes it.
 */
#include "platform/linux/freedesktopnotifier.h"

#include "core/common/logging.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>
#include <QVariantMap>

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");

QDBusMessage callOf(const QString& method) {
    return QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
}

} // namespace

FreedesktopNotifier::FreedesktopNotifier(QObject* parent) : QObject(parent) {
}

quint64 FreedesktopNotifier::notify(const QString& summary, const QString& body) {
    // Without a session bus the result is 0, which no real handle can be, and nothing is recorded.
    if (!QDBusConnection::sessionBus().isConnected())
        return 0;
    const quint64 handle = ++lastHandle_;
    // The entry exists before sending, so withdraw works even while the notification is still
    // queued.
    shown_[handle] = {};
    const Waiting notification{handle, summary, body};
    // This tests whether the answer is known, not its value: a service without markup (false)
    // still sends at once.
    if (bodyMarkup_) {
        send(notification);
        return handle;
    }
    waiting_.append(notification);
    askCapabilities();
    return handle;
}

void FreedesktopNotifier::askCapabilities() {
    // Only one capabilities query is in flight at a time; later notifications just join the queue.
    if (askingCapabilities_)
        return;
    askingCapabilities_ = true;
    auto* watcher = new QDBusPendingCallWatcher(
        QDBusConnection::sessionBus().asyncCall(callOf(QStringLiteral("GetCapabilities"))), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        // Because bodyMarkup_ stays empty after an error, the next notify asks again.
        askingCapabilities_ = false;
        const QDBusPendingReply<QStringList> reply = *w;
        if (reply.isError()) {
            // No service: nothing is shown, and the window alone serves.
            qCDebug(lcReminders) << "no notification service:" << reply.error().message();
            // Erasing the handles makes later withdraw calls on them do nothing.
            for (const Waiting& n : std::as_const(waiting_))
                shown_.erase(n.handle);
            waiting_.clear();
            return;
        }
        bodyMarkup_ = reply.value().contains(QStringLiteral("body-markup"));
        // The queue is taken and left empty before sending.
        const QVector<Waiting> ready = std::exchange(waiting_, {});
        for (const Waiting& n : ready)
            send(n);
    });
}

void FreedesktopNotifier::send(const Waiting& notification) {
    const auto it = shown_.find(notification.handle);
    if (it == shown_.end())
        return;
    // Withdrawn while still queued, so it is never sent.
    if (it->second.withdrawn) {
        shown_.erase(it);
        return;
    }
    QDBusMessage call = callOf(QStringLiteral("Notify"));
    QVariantMap hints;
    // Critical: the service keeps it until the reminder is answered.
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue(uchar(2)));
    hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("velmorici"));
    hints.insert(QStringLiteral("category"), QStringLiteral("im.received"));
    // The arguments are app name, replaces-id 0 (a new notification), icon, summary, body, no
    // actions, hints, and expire timeout 0 (never expires).
    call << QStringLiteral("Velmorıcı") << uint(0) << QStringLiteral("velmorici")
         << notification.summary
         << (*bodyMarkup_ ? notification.body.toHtmlEscaped() : notification.body) << QStringList()
         << hints << int(0);
    // The handle is copied into the lambda because the notification reference does not outlive
    // this call.
    const quint64 handle = notification.handle;
    auto* watcher =
        new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, handle](QDBusPendingCallWatcher* w) {
                w->deleteLater();
                const QDBusPendingReply<uint> reply = *w;
                const auto shown = shown_.find(handle);
                // The entry is gone when it was dropped or erased, so there is nothing to update.
                if (shown == shown_.end())
                    return;
                if (reply.isError()) {
                    qCDebug(lcReminders) << "notification not shown:" << reply.error().message();
                    shown_.erase(shown);
                    return;
                }
                if (shown->second.withdrawn) {
                    // Answered while the service was still putting it up.
                    close(reply.value());
                    shown_.erase(shown);
                    return;
                }
                shown->second.serverId = reply.value();
            });
}

void FreedesktopNotifier::withdraw(quint64 handle) {
    const auto it = shown_.find(handle);
    if (it == shown_.end())
        return;
    // A server id of 0 means the Notify reply has not arrived yet, so the entry is only flagged
    // and the reply closes it.
    if (it->second.serverId == 0) {
        it->second.withdrawn = true;
        return;
    }
    close(it->second.serverId);
    shown_.erase(it);
}

void FreedesktopNotifier::close(uint serverId) {
    QDBusMessage call = callOf(QStringLiteral("CloseNotification"));
    call << serverId;
    // Nothing to wait for: a notification the user already closed is gone.
    call.setAutoStartService(false);
    // Sent without waiting for a reply.
    QDBusConnection::sessionBus().send(call);
}
