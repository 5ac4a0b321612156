#pragma once

#include "core/repeat/repeatfile.h"

#include <QByteArray>
#include <QSet>
#include <optional>

class TaskStore;

// The repeat rules of the pending tasks, as the side file holds them, and
// the steps that change them. Every change writes the side file whole
// before the rules in memory change, so a failed write changes nothing.
//
// The task file and the side file cannot be replaced in one step; the
// steps are ordered so that a stop between any two of them leaves every
// task of the task file with either its old rule or its new one, and a
// rule's series in exactly one task. A line whose task is in no task file
// (left by such a stop) means nothing: only listed tasks repeat.
class RepeatBook {
public:
    // Reads the side file again when its bytes changed since the last read
    // or write. Returns its first unreadable line when that content has not
    // been reported before, so a damaged file is reported once, not at every
    // rebuild. Throws Failure when the file cannot be read; the rules in
    // memory then stay as they were.
    std::optional<RepeatFileProblem> reload(const TaskStore& store);

    const RepeatRules& rules() const { return rules_; }
    RepeatRule ruleOf(const QString& taskNumber) const { return rules_.value(taskNumber); }
    bool repeats(const QString& taskNumber) const { return rules_.contains(taskNumber); }
    int count() const { return int(rules_.size()); }

    // Sets a task's rule; a rule that does not repeat removes the line.
    void setRule(const TaskStore& store, const QString& taskNumber, const RepeatRule& rule);
    void removeRule(const TaskStore& store, const QString& taskNumber);
    // Drops the rules of the task numbers not in `listed` from the side
    // file as it is on disk, and leaves it untouched when there are none.
    // A raised task put back at start-up (TaskStore::restoreRaised) would
    // otherwise repeat beside the next occurrence its rule went on to, when
    // the program ended before the rule left the raised number.
    void dropUnlisted(const TaskStore& store, const QSet<QString>& listed);

    // The next occurrence of a repeating task raised or deleted at `now`:
    // a new task number, a note file with a copy of the note, and the rule
    // under the new number in the side file, in that order. Returns its
    // record, which the caller puts in the lists and the task file; the old
    // task's rule stays until the caller removes it once the task file no
    // longer lists the old task. Nothing when the task does not repeat.
    // Throws Failure when a file cannot be written; what was written is
    // then taken back as far as it can be.
    std::optional<QString> writeNextOccurrence(const TaskStore& store, const QString& taskNumber,
                                               const QString& note, const WallTime& due,
                                               const WallTime& now, const QTimeZone& zone,
                                               int seed);

private:
    // What the file system says of the side file: a rebuild every half
    // minute reads it only when this changed, not a file of thousands of
    // lines each time.
    struct Stamp {
        bool exists = false;
        qint64 size = -1;
        qint64 modified = 0;
        bool operator==(const Stamp&) const = default;
    };
    static Stamp stampOf(const TaskStore& store);
    void write(const TaskStore& store, RepeatRules rules);

    RepeatRules rules_;
    QByteArray lastBytes_;
    Stamp lastStamp_;
    bool read_ = false;
    QByteArray reportedBytes_;
};
