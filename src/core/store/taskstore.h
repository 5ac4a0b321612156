#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <future>

#include "core/store/datafile.h"
#include "core/store/pendingtasks.h"

#include <optional>

// The files of the data folder. The folder path ends in the separator and
// every file path is the folder path followed directly by the file name, so
// a path without its separator gives files beside the folder.
//
// Operations that fail throw Failure with the code of what went wrong.
// Every write replaces its file only when the new content is whole, so a
// crash or a full disk leaves the old file as it was. Only regular files are
// read or written: a link, a pipe or a device where a data file should be is
// a file that cannot be opened (see datafile.h).
//
// Each change of the task file is made to its content as it is at that
// moment (read, change, replace whole), never from the lists, which may be
// older than a change the user made to the file by hand.
class TaskStore {
public:
    static QString taskFileName() { return QStringLiteral("zamanlar.000"); }
    static QString positionFileName() { return QStringLiteral("zamanla.001"); }
    static QString spareFileName() { return QStringLiteral("zamanlar.sil"); }
    // The records of tasks whose reminder came up and is not answered yet.
    static QString raisedFileName() { return QStringLiteral("zamanlar.bek"); }
    // The repeat rules of repeating tasks, beside the task file.
    static QString repeatFileName() { return QStringLiteral("zamanlar.tkr"); }

    explicit TaskStore(QString folder = {}) : folder_(std::move(folder)) {}
    TaskStore(TaskStore&&) = default;
    TaskStore& operator=(TaskStore&&) = default;
    ~TaskStore() { finishBackgroundWork(); }
    const QString& folder() const { return folder_; }
    void setFolder(const QString& folder) {
        finishBackgroundWork();
        folder_ = folder;
        known_.reset();
    }
    QString pathOf(const QString& fileName) const { return folder_ + fileName; }

    // Creates the folder (its last level only) when missing, then makes sure
    // the task file and "zamanlar.sil" exist, leaving their content alone.
    void prepareFolder() const;

    // Draws a task number, 1 to 99999998, that names no existing file. The
    // generator is seeded from the time of day.
    QString drawTaskNumber(int msecsSinceMidnight) const;

    // The note file of a task: its text followed by CR LF, every line break
    // inside written as CR LF. Reading takes exactly that last CR LF away and
    // keeps the line ends inside as the file has them. Only task numbers of 1
    // to 8 digits name a file; any other cannot be found.
    // A note longer than kLongestShownNote bytes is read only that far and
    // ends in "…"; its file keeps all of it.
    static constexpr qint64 kLongestShownNote = 64 * 1024;
    void writeNote(const QString& taskNumber, const QString& text) const;
    QString readNote(const QString& taskNumber) const;
    // A missing note is no error; returns whether no note file is left.
    bool deleteNote(const QString& taskNumber) const noexcept;

    // The last two return the task file's content as they have left it.
    void appendRecord(const QString& record) const;
    // Takes every line that is the record out; the other lines keep their
    // bytes. A file without the record is left untouched.
    QByteArray removeRecord(const QString& record) const;
    // The same for several records, in one replacement of the file.
    QByteArray removeRecords(const QStringList& records) const;
    // Takes the records out and appends the added ones, in one replacement.
    QByteArray changeRecords(const QStringList& records, const QStringList& added) const;
    // Takes every line of the task number out and appends the record.
    QByteArray replaceTask(const QString& taskNumber, const QString& record) const;
    // Whether the last of the three found the task file changed by someone
    // else since this store last read or wrote it: the lists must then
    // follow the file.
    bool lastChangeMetOtherEdits() const { return otherEdits_; }
    // The task file written anew from the records, in their order.
    void rewrite(const QStringList& records) const;

    // Takes a deleted task out of the files away from the calling thread, so
    // the window that deleted it never waits for the disk: its record is
    // taken out of the task file and only then is the task's note deleted,
    // so a task is never left listed without its note. A failure leaves the
    // files as they were and is not reported. Every later operation of this
    // store first waits until both are done.
    void removeTaskInBackground(QString record, QString taskNumber);
    void finishBackgroundWork() const;
    QStringList readRecords() const;
    // The task file as it is on disk, without a UTF-8 byte-order mark an
    // editor may have put first; readRecords() is its decoded lines.
    QByteArray readTaskFile() const;

    // A raised task leaves the task file while its reminder or rescheduling
    // window is open; its record waits in the side file of raised tasks
    // until it is answered, so a program ended meanwhile (from the tray, by
    // the session, by a crash) gets it back at its next start. The side file
    // is replaced whole on every change.
    void holdRaised(const QString& record) const;
    // The task was answered: deleted, or pending again in the task file.
    void releaseRaised(const QString& taskNumber) const;
    // Appends to the task file every held record whose task number it does
    // not already hold and whose note is still there (a "&Sil" cut short
    // after the note went stays deleted), then drops the side file. Safe to
    // run again after an interruption: nothing is appended twice. Returns
    // the records put back.
    QStringList restoreRaised() const;
    // The side file of repeat rules as it is on disk; a missing one is empty.
    QByteArray readRepeatFile() const;
    // Replaces the side file whole, as the task file is replaced.
    void writeRepeatFile(const QByteArray& content) const;

    void writePosition(int position) const;
    int readPosition() const;

private:
    QByteArray readTaskFileIfAny(FileStamp* stamp) const;
    void noteChange(const FileStamp& before, const FileStamp& after) const;

    QString folder_;
    // The task file as this store last read or wrote it.
    mutable std::optional<FileStamp> known_;
    mutable bool otherEdits_ = true;
    mutable std::future<void> background_;
};

// Splits decoded text into lines at CR LF or LF; a last line without a line
// end counts, an empty text has no lines.
QStringList splitLines(const QString& text);
