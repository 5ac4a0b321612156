#pragma once

#include <QAccessible>
#include <QString>

class QCalendarWidget;
class QWidget;

// What a screen reader is told about the program's windows and controls
// beyond what Qt tells by itself: windows as windows or dialogs, drop-down
// lists by their own name rather than by the item they show, the link as a
// link, and the alert that announces a reminder.
//
// Installs the program's accessible interfaces once; every window calls it
// before its controls are made.
void installAccessibleInterfaces();

// The role this widget reports; set before the widget is first asked about.
void setAccessibleRole(QWidget* widget, QAccessible::Role role);

// Names the month calendar and the controls it makes itself (the month
// arrows, the year button, the day table) for a screen reader.
void nameCalendarControls(QCalendarWidget* calendar, const QString& name);
