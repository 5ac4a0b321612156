#pragma once

#include "core/repeat/repeatrule.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QMap>
#include <QString>
#include <optional>

// The side file "zamanlar.tkr" beside the task file: one line per repeating
// task, Windows-1254 text with CR LF line ends like every file of the data
// folder, and nothing in "zamanlar.000" changes for it:
//
//   815;Her ay;31.01.2026;09:30
//
// the task number, the rule as the "Tekrar" box names it, and the date and
// time of the occurrence the rule was set on (DD.MM.YYYY, HH:MM).
using RepeatRules = QMap<QString, RepeatRule>;

// The first line that could not be read, for the one message about it.
struct RepeatFileProblem {
    int lineNumber = 0; // counted from 1
    QString line;
    bool operator==(const RepeatFileProblem&) const = default;
};

struct RepeatFileContent {
    RepeatRules rules;
    std::optional<RepeatFileProblem> firstProblem;
    int problems = 0;
};

// Reads the side file's bytes. A line that is no rule (a damaged or
// hand-edited one: a number that names no note file, an unknown rule, a date
// or time that is none, a second line for a number already read) is skipped
// and counted; every other line is read. Blank lines are no problem.
RepeatFileContent readRepeatFile(QByteArrayView bytes);
// The side file's bytes for the rules, ordered by task number.
QByteArray formatRepeatFile(const RepeatRules& rules);
// One line, without its line end.
QString repeatFileLine(const QString& taskNumber, const RepeatRule& rule);
