#pragma once

#include <QString>

// Where the user's files live on this system. Each platform folder
// (platform/linux/ for freedesktop systems) provides these.

// The data folder used when none is stored: the user's data folder + "Velmor/".
QString defaultDataFolder();
// The separator that ends a data folder path on this system.
QChar folderSeparator();
// The per-user settings file of the program.
QString userSettingsFile();
// The folder whose desktop entries start with the user's session.
QString userAutostartFolder();
