#pragma once

#include <QString>

// A note lives in two forms: in a note box, whose lines end in LF, and in its
// note file, whose lines end in CR LF as every text file of the data folder
// does. The conversion happens here so that a note saved and shown again
// reads exactly as it was typed.

// The note as its file holds it (without the final line end the store adds).
QString noteFileText(const QString& boxText);
// The note as a note box shows it: CR LF and a lone CR become LF, so a note
// written by another editor shows its line breaks and counts no CR.
QString noteBoxText(const QString& fileText);
