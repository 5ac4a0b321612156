#pragma once

#include "core/common/failure.h"
#include "core/common/prompt.h"

// The boxes of showing a task's note and of saving a task whose wording
// depends on what went wrong.

// True for the failures that mean a note file cannot be opened at all: the
// file is gone, its folder is gone, or the data folder cannot be reached.
// For these the user gets the one plain warning instead of an error number.
bool noteCannotBeOpened(FailureCode code);

// What selecting a task shows when its note cannot be read.
Prompt noteDisplayFailurePrompt(const Failure& failure);

// The file a save could not write.
enum class SaveStep { NoteFile, TaskFile };

// What a save shows when it could not write one of its files. The note stays
// in the note box, and the box says so, so the user can simply try again.
Prompt saveFailurePrompt(SaveStep step, const Failure& failure, const QString& dataFolder);

// The question before a task is saved for a moment already gone: the moment
// is the date text alone for an earlier day, or the date text, " ve " and
// the time for a time gone by today or a moment chosen for rescheduling.
Prompt pastMomentPrompt(const QString& momentText);

// The question when the user clicks a date before today on a calendar.
Prompt pastDatePickedPrompt();
// What comes after a reminder whose record could not be taken out of the
// task file: the task stays listed, but is not raised again.
Prompt raisedRecordKeptPrompt(const Failure& failure, const QString& dataFolder);
