#include "taskloading.h"

#include "store/taskrecord.h"

LoadedTasks loadTaskLines(const QStringList& lines, const QDateTime& now,
                          const std::function<void(const Failure&)>& onBadDate) {
    LoadedTasks loaded;
    loaded.entries.reserve(lines.size());
    for (const QString& line : lines) {
        const TaskLine t = splitTaskLine(line);
        bool past = false;
        const auto date = dateFromText(t.dateText);
        if (date && calendarAccepts(*date)) {
            past = isPastTask(*date, t.hourText, t.minuteText, now);
        } else {
            onBadDate(makeFailure(FailureCode::TypeMismatch));
        }
        loaded.anyPast = loaded.anyPast || past;
        loaded.entries.append(PendingEntry(displayEntry(t.dateText, t.hourText, t.minuteText, past),
                                           t.dateText + t.timeText + t.numberText));
    }
    return loaded;
}
