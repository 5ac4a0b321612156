#pragma once

#include <QIcon>
#include <QImage>

// The program's icon: a white "i" on a blue disc, the information sign that
// the data folder message points the user to. The same drawing is installed
// as the launcher's icon, so windows, tray and menus look alike.
QIcon programIcon();
// One size of the drawing; needs no application object, so the build can
// render the launcher's pictures with it.
QImage programIconImage(int size);
