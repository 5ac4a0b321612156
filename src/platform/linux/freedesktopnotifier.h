#pragma once

#include "core/reminders/desktopnotifier.h"

#include <QObject>
#include <QVector>
#include <map>
#include <optional>

// Desktop notifications through the freedesktop notification service on the
// session bus (org.freedesktop.Notifications). Every call is asynchronous:
// the window thread never waits on the service, and a bus without the
// service simply answers with an error that is dropped.
class FreedesktopNotifier final : public QObject, public DesktopNotifier {
    Q_OBJECT
public:
    explicit FreedesktopNotifier(QObject* parent = nullptr);
    quint64 notify(const QString& summary, const QString& body) override;
    void withdraw(quint64 handle) override;

private:
    struct Waiting {
        quint64 handle;
        QString summary;
        QString body;
    };
    struct Shown {
        uint serverId = 0;
        bool withdrawn = false;
    };
    void askCapabilities();
    void send(const Waiting& notification);
    void close(uint serverId);

    quint64 lastHandle_ = 0;
    std::map<quint64, Shown> shown_;
    // Until the service has said whether it reads markup in the body, the
    // notifications wait: a note's "<" or "&" must reach the user as typed.
    std::optional<bool> bodyMarkup_;
    bool askingCapabilities_ = false;
    QVector<Waiting> waiting_;
};
