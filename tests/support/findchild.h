#pragma once

#include <QLatin1String>
#include <QObject>
#include <QtGlobal>

// Finds a control of a window by its object name, the name it has in the
// program's sources and on the accessibility bus; actions, menus and timers
// are found the same way, being children of their window too. A control
// missing, or of another class than asked, ends the program at once with the
// window's name and the control's: a test must never go on with a null
// pointer and fail somewhere far from the cause.
template <typename T> T* child(const QObject& window, const char* name) {
    T* found = window.findChild<T*>(QLatin1String(name));
    if (!found)
        qFatal("Window \"%s\" (%s) has no %s named \"%s\"", qPrintable(window.objectName()),
               window.metaObject()->className(), T::staticMetaObject.className(), name);
    return found;
}

template <typename T> T* child(const QObject* window, const char* name) {
    if (!window)
        qFatal("No window to find \"%s\" in", name);
    return child<T>(*window, name);
}
