#pragma once

#include <QString>
#include <QtGlobal>

// Puts a raised reminder into the desktop's own notification list as well,
// so it reaches a user whose desktop keeps no window above the others or who
// is in a full-screen program. A desktop without a notification service
// shows nothing, and says nothing about it.
class DesktopNotifier {
public:
    virtual ~DesktopNotifier() = default;
    // Shows a notification; the handle names it for withdraw().
    virtual quint64 notify(const QString& summary, const QString& body) = 0;
    // Takes the notification away, if it is still shown.
    virtual void withdraw(quint64 handle) = 0;
};
