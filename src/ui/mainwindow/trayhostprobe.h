#pragma once

// Whether the tray host tells the program about double clicks on its icon.
//
// Qt shows the icon in one of two ways on Linux. When a StatusNotifierItem
// host is registered on the session bus (the org.kde.StatusNotifierWatcher
// service says IsStatusNotifierHostRegistered, as on KDE Plasma or GNOME with
// the AppIndicator extension), the icon is a D-Bus item and the host reports
// only single activations. Otherwise the icon is an XEmbed window docked in a
// classic tray, which reports single and double clicks. Qt makes that choice
// once, when the first icon is created, by the same question asked here; ask
// it at the same moment so both answers agree.
//
// On platforms without that choice (Windows, macOS, the offscreen platform of
// the tests) double clicks are reported.
bool trayHostReportsDoubleClicks();
