/*
 * Writes or removes the program's own autostart value by handing the fixed Run-key root, path and
 * value name to the entry.
 */
#include "core/settings/autostart.h"

void writeAutostartEntry(AutostartEntry& entry, const QString& programPath) {
    entry.regyaz(AutostartKey::root(), AutostartKey::path(), AutostartKey::valueName(),
                 programPath);
}

void removeAutostartEntry(AutostartEntry& entry) {
    entry.regsil(AutostartKey::root(), AutostartKey::path(), AutostartKey::valueName());
}
