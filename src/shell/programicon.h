#pragma once

#include <QIcon>

// The program's icon: a white "i" on a blue disc, the information sign that
// the data folder message points the user to.
QIcon programIcon();
