#pragma once

#include <QString>
#include <QUrl>

// The program's own texts about itself, kept in one place: the splash window
// shows them and the tray menu opens them. The contact address and the
// project page are build settings (VELMORICI_CONTACT,
// VELMORICI_PROJECT_PAGE).
namespace programinfo {

QString makerName();
QString contactAddress();
QString contactLine();
QString authorLine();
QString licenceLine();

// The program's documentation: the project page when the build names one,
// otherwise the README installed with the program. The README beside an
// installed copy wins over the place the build expected, so a copy
// installed under another prefix still finds its own.
QUrl documentationUrl();
// A new mail to the contact address.
QUrl contactMailUrl();

} // namespace programinfo

// "v.4.0.0"
QString versionText();
// The tooltip of the tray icon, " Velmorıcı v.4.0.0".
QString trayToolTip();
// The caption of the documentation entry of the tray menu.
QString documentationCaption();
