#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <optional>

// The files of the data folder are opened only as regular files: never
// through a symbolic link, and never waiting on a pipe or a device. Anything
// else where a data file should be counts as a file that cannot be read or
// written (AccessError), so a shared data folder cannot make the program
// read from or write to a file outside it.

// Which file a name held and as what: equal stamps mean the file was not
// replaced or written between them.
struct FileStamp {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = -1;
    qint64 modifiedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

// A data file's content, at most `limit` bytes of it when limit >= 0;
// `cut` tells whether more was left unread. A UTF-8 byte-order mark at the
// start is kept: the callers decide what it means.
QByteArray readDataFile(const QString& path, qint64 limit = -1, bool* cut = nullptr,
                        FileStamp* stamp = nullptr);

// Replaces the file whole: the content is written beside it and renamed over
// its name, so a crash or a full disk leaves the old file as it was, and a
// hard link's other name keeps the old content. A symbolic link or any other
// file that is not a regular one at the path is refused, never replaced or
// written through. Flush::None leaves out the wait for the disk, for a
// file that means nothing after a crash: it is still replaced whole, so a
// reader never sees it torn.
enum class Flush { ToDisk, None };
FileStamp replaceDataFile(const QString& path, const QByteArray& content,
                          Flush flush = Flush::ToDisk);

// Appends a line to a file of one name only, never gluing it to an
// unfinished last line; a write cut short is taken back. Returns nothing,
// writing nothing, when no file has the name or the file has another name
// too (a hard link), which only a replacement keeps apart. `before` is the
// file's stamp before the line.
std::optional<FileStamp> appendToDataFile(const QString& path, const QByteArray& line,
                                          FileStamp* before = nullptr);

// Writes a file that must not exist yet; a half-written one is removed again.
void createDataFile(const QString& path, const QByteArray& content);

// Makes sure a regular file exists at the path, leaving its content alone.
// Fails when it cannot be opened for writing or is no regular file.
void ensureDataFile(const QString& path);

// Whether anything, a dangling link included, has the name.
bool dataFileNameTaken(const QString& path);
