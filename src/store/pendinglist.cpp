/*
 * Holds the pending-list handlers as a QObject child of the main window, which owns it.
 */
#include "pendinglist.h"

#include "shell/formana.h"

PendingList::PendingList(formana& main) : QObject(&main), main_(main) {}

void PendingList::List1_Click() {}
void PendingList::sil1_Click() {}
