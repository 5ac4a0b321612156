/*
 * A set of raised records; forgetting a task drops every record whose taskNumberOf gives that
 * number.
 */
#include "core/reminders/raisedtasks.h"

#include "core/store/taskrecord.h"

bool RaisedTasks::markRaised(const QString& record) {
    if (records_.contains(record))
        return false;
    records_.insert(record);
    return true;
}

void RaisedTasks::forgetTask(const QString& taskNumber) {
    records_.removeIf([&taskNumber](const QString& r) { return taskNumberOf(r) == taskNumber; });
}
