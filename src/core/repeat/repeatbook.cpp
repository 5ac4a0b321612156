/*
 * Keeps the side file's rules in memory and changes them only through write, which puts the whole
 * file on disk first. reload rereads the file only when its stamp, and then its bytes, differ from
 * the last read or write, and reports a damaged content once. writeNextOccurrence uses setRule to
 * carry a repeating task to a new number.
 */
#include "core/repeat/repeatbook.h"

#include "core/common/clock.h"
#include "core/common/failure.h"
#include "core/store/taskrecord.h"
#include "core/store/taskstore.h"

#include <QFileInfo>

RepeatBook::Stamp RepeatBook::stampOf(const TaskStore& store) {
    const QFileInfo info(store.pathOf(TaskStore::repeatFileName()));
    if (!info.exists())
        return {};
    return {true, info.size(), info.lastModified().toMSecsSinceEpoch()};
}

std::optional<RepeatFileProblem> RepeatBook::reload(const TaskStore& store) {
    // Taken before reading: a change in between is read now and once more.
    const Stamp stamp = stampOf(store);
    if (read_ && stamp == lastStamp_)
        return std::nullopt;
    QByteArray bytes = store.readRepeatFile();
    // The stamp is kept even when the bytes turn out the same, so a file touched without change is
    // not read again next time.
    lastStamp_ = stamp;
    if (read_ && bytes == lastBytes_)
        return std::nullopt;
    RepeatFileContent content = readRepeatFile(bytes);
    rules_ = std::move(content.rules);
    read_ = true;
    std::optional<RepeatFileProblem> report;
    // reportedBytes_ holds the last content reported, so rereading the same damaged bytes returns
    // nothing, while new damage is reported.
    if (content.firstProblem && bytes != reportedBytes_) {
        report = content.firstProblem;
        reportedBytes_ = bytes;
    }
    lastBytes_ = std::move(bytes);
    return report;
}

void RepeatBook::write(const TaskStore& store, RepeatRules rules) {
    QByteArray bytes = formatRepeatFile(rules);
    store.writeRepeatFile(bytes);
    // Stamped after the write, so the next reload takes the program's own write for unchanged.
    lastStamp_ = stampOf(store);
    rules_ = std::move(rules);
    lastBytes_ = std::move(bytes);
    read_ = true;
}

void RepeatBook::setRule(const TaskStore& store, const QString& taskNumber,
                         const RepeatRule& rule) {
    if (!rule.repeats()) {
        removeRule(store, taskNumber);
        return;
    }
    // Before the first read or write the file is written even for an equal rule.
    if (rules_.value(taskNumber) == rule && read_)
        return;
    RepeatRules changed = rules_;
    changed.insert(taskNumber, rule);
    write(store, std::move(changed));
}

void RepeatBook::removeRule(const TaskStore& store, const QString& taskNumber) {
    if (!rules_.contains(taskNumber))
        return;
    RepeatRules changed = rules_;
    changed.remove(taskNumber);
    write(store, std::move(changed));
}

void RepeatBook::dropUnlisted(const TaskStore& store, const QSet<QString>& listed) {
    const RepeatFileContent content = readRepeatFile(store.readRepeatFile());
    RepeatRules kept;
    for (auto it = content.rules.cbegin(); it != content.rules.cend(); ++it)
        if (listed.contains(it.key()))
            kept.insert(it.key(), it.value());
    // kept is a subset of the rules on disk, so an equal size means nothing was dropped.
    if (kept.size() == content.rules.size())
        return;
    write(store, std::move(kept));
}

std::optional<QString> RepeatBook::writeNextOccurrence(const TaskStore& store,
                                                       const QString& taskNumber,
                                                       const QString& note, const WallTime& due,
                                                       const WallTime& now, const QTimeZone& zone,
                                                       int seed) {
    const auto found = rules_.constFind(taskNumber);
    if (found == rules_.cend())
        return std::nullopt;
    const RepeatRule rule = found.value();
    // Raised late (after a sleep, say), the series goes on from now rather
    // than through every occurrence missed meanwhile.
    const std::optional<WallTime> next = nextOccurrence(rule, std::max(due, now), zone);
    if (!next)
        return std::nullopt;
    const QString number = store.drawTaskNumber(seed);
    store.writeNote(number, note);
    // If setRule fails, the note just written is deleted before the failure goes on to the caller;
    // a failing writeNote leaves nothing to undo.
    try {
        setRule(store, number, rule);
    } catch (const Failure&) {
        store.deleteNote(number);
        throw;
    }
    const QTime& t = next->time;
    const auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    // Hour and minute are padded to two digits, so 9:05 gives "09" and "05".
    return recordEntry(dateText(next->date), two(t.hour()), two(t.minute()), number);
}
