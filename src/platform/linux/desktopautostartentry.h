#pragma once

#include "core/settings/autostart.h"

// A .desktop file per value in $XDG_CONFIG_HOME/autostart/.
class DesktopAutostartEntry final : public AutostartEntry {
public:
    // An empty folder means the user's autostart folder.
    explicit DesktopAutostartEntry(QString folder = {});
    void regyaz(const QString& root, const QString& keyPath, const QString& valueName,
                const QString& data) override;
    void regsil(const QString& root, const QString& keyPath, const QString& valueName) override;
    QString fileFor(const QString& valueName) const;

private:
    QString folder_;
};

// The program path quoted for an Exec line of a desktop entry.
QString desktopExecQuoted(const QString& programPath);
