#include "core/store/taskstore.h"

#include "core/common/logging.h"

#include "core/common/failure.h"
#include "core/common/numeric.h"
#include "core/store/codepage.h"
#include "core/store/datafile.h"
#include "core/store/taskrecord.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace {

const QByteArray kLineEnd("\r\n");
const QByteArray kUtf8Mark("\xEF\xBB\xBF");

QString notePath(const TaskStore& store, const QString& taskNumber) {
    if (!isSafeTaskNumber(taskNumber))
        throw makeFailure(FailureCode::FileNotFound);
    return store.pathOf(taskNumber);
}

// The task file's bytes without a UTF-8 byte-order mark an editor may have
// put before its first line: the records are digits and dots either way.
QByteArray withoutMark(QByteArray bytes) {
    if (bytes.startsWith(kUtf8Mark))
        bytes.remove(0, kUtf8Mark.size());
    return bytes;
}

// Digits and dots where the program writes them: such a line is its own
// record.
bool isCanonicalLine(QByteArrayView line) {
    if (line.size() < 15 || line.size() > 22 || line[2] != '.' || line[5] != '.')
        return false;
    for (qsizetype i = 0; i < line.size(); ++i)
        if (i != 2 && i != 5 && (line[i] < '0' || line[i] > '9'))
            return false;
    return true;
}

// Whether the line (without its line end) is listed as the record: the line
// itself, or the record the loading makes of a line written by hand.
bool lineIsRecord(QByteArrayView line, const QString& record, const QByteArray& encoded) {
    if (line == encoded)
        return true;
    if (isCanonicalLine(line))
        return false;
    return recordOfLine(decode1254(line)) == record;
}

// The task number of a line: up to eight characters from the fifteenth,
// blanks trimmed.
QByteArrayView numberOfLine(QByteArrayView line) {
    if (line.size() <= 14)
        return {};
    return line.sliced(14, std::min<qsizetype>(8, line.size() - 14)).trimmed();
}

// Takes the lines for which `drop` is true out of the content; every other
// line keeps its bytes and its line end. Returns whether any went; a content
// without such a line is not copied.
template <typename Drop> bool withoutLines(QByteArray& content, Drop drop) {
    QByteArray kept;
    bool dropped = false;
    const char* bytes = content.constData();
    const qsizetype size = content.size();
    qsizetype start = 0;
    while (start < size) {
        const void* newline = std::memchr(bytes + start, '\n', size_t(size - start));
        const qsizetype next = newline ? static_cast<const char*>(newline) - bytes + 1 : size;
        qsizetype end = newline ? next - 1 : size;
        if (end > start && bytes[end - 1] == '\r')
            --end;
        if (drop(QByteArrayView(bytes + start, end - start))) {
            if (!dropped) {
                kept.reserve(size);
                kept.append(bytes, start);
                dropped = true;
            }
        } else if (dropped) {
            kept.append(bytes + start, next - start);
        }
        start = next;
    }
    if (dropped)
        content = std::move(kept);
    return dropped;
}

// Adds one record as a line of its own, never glued to an unfinished last
// line.
void appendLine(QByteArray& content, const QString& record) {
    if (!content.isEmpty() && !content.endsWith('\n'))
        content += kLineEnd;
    appendEncoded1254(content, record);
    content += kLineEnd;
}

} // namespace

QStringList splitLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    while (start < n) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        const qsizetype next = end < 0 ? n : end + 1;
        if (end < 0)
            end = n;
        qsizetype lineEnd = end;
        if (lineEnd > start && text[lineEnd - 1] == QLatin1Char('\r'))
            --lineEnd;
        lines.append(text.mid(start, lineEnd - start));
        start = next;
    }
    return lines;
}

void TaskStore::prepareFolder() const {
    finishBackgroundWork();
    const QFileInfo info(folder_);
    if (!info.isDir()) {
        if (folder_.isEmpty() || !QDir().mkdir(folder_)) {
            const QFileInfo parent(QFileInfo(QDir::cleanPath(folder_)).path());
            throw makeFailure(folder_.isEmpty() || !parent.isDir() ? FailureCode::PathNotFound
                                                                   : FailureCode::AccessError);
        }
    }
    for (const QString& name : {taskFileName(), spareFileName()})
        ensureDataFile(pathOf(name));
}

QString TaskStore::drawTaskNumber(int msecsSinceMidnight) const {
    finishBackgroundWork();
    QRandomGenerator generator(quint32(msecsSinceMidnight) ^ 0x5eed1254u);
    for (int attempt = 0; attempt < 100000; ++attempt) {
        const double r = generator.generateDouble();
        const QString number = QString::number(qint64(r * 99999998.0 + 1.0));
        // A link that points nowhere is taken too: a note written through it
        // would land wherever it points.
        if (!dataFileNameTaken(pathOf(number)))
            return number;
    }
    throw makeFailure(FailureCode::AccessError);
}

void TaskStore::writeNote(const QString& taskNumber, const QString& text) const {
    finishBackgroundWork();
    // Note boxes end their lines in a bare LF; the file keeps CR LF like every
    // other text file of the folder, and a note read back already has it.
    QString fileText;
    fileText.reserve(text.size() + text.count(QLatin1Char('\n')));
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('\n') && (i == 0 || text[i - 1] != QLatin1Char('\r')))
            fileText.append(QLatin1Char('\r'));
        fileText.append(text[i]);
    }
    const QString path = notePath(*this, taskNumber);
    const QByteArray content = encode1254(fileText) + kLineEnd;
    // A new note goes straight into a file of its own: there is no old note
    // to keep whole, and its record is only appended once the note is
    // written. An existing note is replaced whole or not at all.
    if (dataFileNameTaken(path))
        replaceDataFile(path, content);
    else
        createDataFile(path, content);
}

QString TaskStore::readNote(const QString& taskNumber) const {
    finishBackgroundWork();
    // Only the beginning of a long note is read: laying out megabytes in a
    // note box would keep the reminders of the next minutes from coming up.
    bool cut = false;
    const QByteArray bytes = readDataFile(notePath(*this, taskNumber), kLongestShownNote, &cut);
    // A note saved by an editor that marks its UTF-8 is read as UTF-8.
    QString text = bytes.startsWith(kUtf8Mark)
                       ? QString::fromUtf8(QByteArrayView(bytes).sliced(kUtf8Mark.size()))
                       : decode1254(bytes);
    if (cut)
        return text + QChar(0x2026); // "…": more follows in the file
    // Saving added one line end; take exactly that one away again.
    if (text.endsWith(QLatin1String("\r\n")))
        text.chop(2);
    else if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

bool TaskStore::deleteNote(const QString& taskNumber) const noexcept {
    finishBackgroundWork();
    if (!isSafeTaskNumber(taskNumber))
        return true;
    const QString path = pathOf(taskNumber);
    return QFile::remove(path) || !QFileInfo::exists(path);
}

void TaskStore::appendRecord(const QString& record) const {
    finishBackgroundWork();
    const QString path = pathOf(taskFileName());
    // Appending is a change to the file as it is; only a file that is
    // missing or has another name too is written anew.
    QByteArray line;
    appendEncoded1254(line, record);
    line += kLineEnd;
    FileStamp before;
    if (const std::optional<FileStamp> after = appendToDataFile(path, line, &before)) {
        noteChange(before, *after);
        return;
    }
    FileStamp read;
    QByteArray content = readTaskFileIfAny(&read);
    appendLine(content, record);
    noteChange(read, replaceDataFile(path, content));
}

QByteArray TaskStore::removeRecord(const QString& record) const {
    return changeRecords({record}, {});
}

QByteArray TaskStore::removeRecords(const QStringList& records) const {
    return changeRecords(records, {});
}

QByteArray TaskStore::changeRecords(const QStringList& records, const QStringList& added) const {
    finishBackgroundWork();
    QList<QByteArray> encoded;
    encoded.reserve(records.size());
    for (const QString& record : records)
        encoded.append(encode1254(record));
    FileStamp read;
    QByteArray content = readTaskFileIfAny(&read);
    // A file that holds none of the records, with nothing to add, is left
    // alone.
    bool changed = withoutLines(content, [&](QByteArrayView line) {
        for (qsizetype k = 0; k < records.size(); ++k)
            if (lineIsRecord(line, records[k], encoded[k]))
                return true;
        return false;
    });
    for (const QString& record : added) {
        appendLine(content, record);
        changed = true;
    }
    if (changed)
        noteChange(read, replaceDataFile(pathOf(taskFileName()), content));
    else
        noteChange(read, read);
    return content;
}

QByteArray TaskStore::replaceTask(const QString& taskNumber, const QString& record) const {
    finishBackgroundWork();
    const QByteArray number = taskNumber.toLatin1();
    FileStamp read;
    QByteArray content = readTaskFileIfAny(&read);
    withoutLines(content, [&](QByteArrayView line) { return numberOfLine(line) == number; });
    appendLine(content, record);
    noteChange(read, replaceDataFile(pathOf(taskFileName()), content));
    return content;
}

void TaskStore::noteChange(const FileStamp& before, const FileStamp& after) const {
    otherEdits_ = !(known_ && *known_ == before);
    known_ = after;
}

void TaskStore::rewrite(const QStringList& records) const {
    finishBackgroundWork();
    QByteArray content;
    for (const QString& record : records) {
        appendEncoded1254(content, record);
        content.append(kLineEnd);
    }
    replaceDataFile(pathOf(taskFileName()), content);
}

void TaskStore::removeTaskInBackground(QString record, QString taskNumber) {
    finishBackgroundWork();
    auto removal = [folder = folder_, record = std::move(record),
                    taskNumber = std::move(taskNumber)] {
        const TaskStore files(folder);
        try {
            files.removeRecord(record);
            files.deleteNote(taskNumber);
        } catch (const Failure& failure) {
            // The task file is as it was, and the task keeps its note.
            qCDebug(lcStore) << "removal of task" << taskNumber
                             << "left undone:" << failure.number() << failure.description;
        }
    };
    try {
        background_ = std::async(std::launch::async, removal);
    } catch (const std::system_error&) {
        removal(); // no thread to be had: the window waits this once
    }
}

void TaskStore::finishBackgroundWork() const {
    if (!background_.valid())
        return;
    try {
        background_.get();
    } catch (...) {
        // Nothing of a removal is reported; the next rebuild shows the files.
        qCDebug(lcStore) << "a background removal ended with an exception";
    }
}

QStringList TaskStore::readRecords() const {
    return splitLines(decode1254(readTaskFile()));
}

QByteArray TaskStore::readTaskFileIfAny(FileStamp* stamp) const {
    try {
        return withoutMark(readDataFile(pathOf(taskFileName()), -1, nullptr, stamp));
    } catch (const Failure& failure) {
        // A task file that is gone is made anew, as appending would.
        if (failure.code != FailureCode::FileNotFound)
            throw;
        *stamp = FileStamp{};
        return {};
    }
}

QByteArray TaskStore::readTaskFile() const {
    finishBackgroundWork();
    FileStamp stamp;
    QByteArray content = withoutMark(readDataFile(pathOf(taskFileName()), -1, nullptr, &stamp));
    // What is read is what the lists are made of next.
    known_ = stamp;
    return content;
}

namespace {

QByteArray encodedLines(const QStringList& records) {
    QByteArray content;
    for (const QString& record : records) {
        appendEncoded1254(content, record);
        content.append(kLineEnd);
    }
    return content;
}

QStringList readLinesIfAny(const QString& path) {
    if (!dataFileNameTaken(path))
        return {};
    return splitLines(decode1254(readDataFile(path)));
}

} // namespace

void TaskStore::holdRaised(const QString& record) const {
    finishBackgroundWork();
    const QString path = pathOf(raisedFileName());
    QStringList held = readLinesIfAny(path);
    held.append(record);
    replaceDataFile(path, encodedLines(held));
}

void TaskStore::releaseRaised(const QString& taskNumber) const {
    finishBackgroundWork();
    const QString path = pathOf(raisedFileName());
    const QStringList held = readLinesIfAny(path);
    QStringList kept;
    for (const QString& record : held)
        if (taskNumberOf(record).trimmed() != taskNumber.trimmed())
            kept.append(record);
    if (kept.size() == held.size())
        return;
    if (kept.isEmpty()) {
        if (!QFile::remove(path) && QFileInfo::exists(path))
            throw failureForErrno(EACCES, path);
        return;
    }
    replaceDataFile(path, encodedLines(kept));
}

QStringList TaskStore::restoreRaised() const {
    finishBackgroundWork();
    const QString path = pathOf(raisedFileName());
    const QStringList held = readLinesIfAny(path);
    if (held.isEmpty()) {
        QFile::remove(path);
        return {};
    }
    QSet<QString> listed;
    for (const QString& record : readRecords())
        listed.insert(taskNumberOf(record).trimmed());
    QStringList restored;
    for (const QString& record : held) {
        const QString number = taskNumberOf(record).trimmed();
        if (listed.contains(number) || !isSafeTaskNumber(number) ||
            !QFileInfo::exists(pathOf(number)))
            continue;
        appendRecord(record);
        listed.insert(number);
        restored.append(record);
    }
    if (!QFile::remove(path) && QFileInfo::exists(path))
        throw failureForErrno(EACCES, path);
    return restored;
}

QByteArray TaskStore::readRepeatFile() const {
    finishBackgroundWork();
    const QString path = pathOf(repeatFileName());
    // A folder without repeating tasks has no side file; anything else in
    // its place, a link or a pipe, is a file that cannot be read.
    if (!dataFileNameTaken(path))
        return {};
    return readDataFile(path);
}

void TaskStore::writeRepeatFile(const QByteArray& content) const {
    finishBackgroundWork();
    replaceDataFile(pathOf(repeatFileName()), content);
}

void TaskStore::writePosition(int position) const {
    finishBackgroundWork();
    // A hand-over that is read back at once and means nothing after a
    // crash: replaced whole, without a disk flush per reminder.
    replaceDataFile(pathOf(positionFileName()), QByteArray::number(position) + kLineEnd,
                    Flush::None);
}

int TaskStore::readPosition() const {
    finishBackgroundWork();
    const QStringList lines = splitLines(decode1254(readDataFile(pathOf(positionFileName()))));
    if (lines.isEmpty())
        throw makeFailure(FailureCode::TypeMismatch);
    return wholeNumberOf(lines.first().trimmed());
}
