#pragma once

#include <QSet>
#include <QString>

// The tasks raised since the program started, by their records. A task
// whose record could not be taken out of the task file (a full or read-only
// disk at its minute) comes back with the next rebuild; it must not come up
// a second time. A task rescheduled gets a record of its own and is raised
// again at its new moment.
class RaisedTasks {
public:
    bool contains(const QString& record) const { return records_.contains(record); }
    // Returns false when the record was raised already.
    bool markRaised(const QString& record);
    // Forgets every record of the task number, so its new moment counts.
    void forgetTask(const QString& taskNumber);

private:
    QSet<QString> records_;
};
