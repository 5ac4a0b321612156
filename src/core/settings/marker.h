#pragma once

#include <QString>
#include <functional>

// The autostart marker "ilkbasla.ini" beside the executable. A start that
// finds none leaves one holding "otomatik=0"; a start that finds one reads
// it, calls onAutostartLine for every line that is exactly "otomatik=1", and
// deletes it.
//
// Where the program folder cannot be written (an installed program started
// by an ordinary user) no marker is created, and a marker that cannot be
// deleted is read as usual and left. A marker that exists but cannot be read
// throws Failure.
void processMarker(const QString& programFolder, const std::function<void()>& onAutostartLine);

inline QString markerFileName() {
    return QStringLiteral("ilkbasla.ini");
}
QString markerPath(const QString& programFolder);
