#include "core/store/taskstore.h"

#include "core/common/logging.h"

#include "core/common/failure.h"
#include "core/common/numeric.h"
#include "core/store/codepage.h"
#include "core/store/taskrecord.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QSet>
#include <cerrno>
#include <system_error>

namespace {

const QByteArray kLineEnd("\r\n");

[[noreturn]] void failFor(const QFileDevice& file, const QString& path, int savedErrno) {
    if (file.error() == QFileDevice::ResourceError && savedErrno == 0)
        throw makeFailure(FailureCode::DiskFull);
    throw failureForErrno(savedErrno ? savedErrno : EACCES, path);
}

QByteArray readWhole(const QString& path) {
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly))
        failFor(file, path, errno);
    errno = 0;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw failureForErrno(errno ? errno : EIO, path);
    return bytes;
}

// Writes the whole content beside the file and puts it in place only once
// it is complete.
void replaceWhole(const QString& path, const QByteArray& content) {
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        failFor(file, path, errno);
    errno = 0;
    // The content must reach the file before it takes the old one's place:
    // a write the buffer accepted can still fail when it is flushed (a full
    // disk), and the commit of this Qt version would put the short file in
    // place regardless, emptying the task file or a note.
    if (file.write(content) != content.size() || !file.flush()) {
        const int saved = errno;
        file.cancelWriting();
        failFor(file, path, saved);
    }
    errno = 0;
    if (!file.commit())
        failFor(file, path, errno);
}

QString notePath(const TaskStore& store, const QString& taskNumber) {
    if (!isSafeTaskNumber(taskNumber))
        throw makeFailure(FailureCode::FileNotFound);
    return store.pathOf(taskNumber);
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
    for (const QString& name : {taskFileName(), spareFileName()}) {
        QFile file(pathOf(name));
        errno = 0;
        if (!file.open(QIODevice::Append))
            failFor(file, file.fileName(), errno);
    }
}

QString TaskStore::drawTaskNumber(int msecsSinceMidnight) const {
    finishBackgroundWork();
    QRandomGenerator generator(quint32(msecsSinceMidnight) ^ 0x5eed1254u);
    for (int attempt = 0; attempt < 100000; ++attempt) {
        const double r = generator.generateDouble();
        const QString number = QString::number(qint64(r * 99999998.0 + 1.0));
        // A link that points nowhere is taken too: a note written through it
        // would land wherever it points.
        const QFileInfo existing(pathOf(number));
        if (!existing.exists() && !existing.isSymLink())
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
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        if (errno == EEXIST) {
            replaceWhole(path, content);
            return;
        }
        failFor(file, path, errno);
    }
    errno = 0;
    if (file.write(content) != content.size() || !file.flush()) {
        const int saved = errno;
        const bool diskFull = file.error() == QFileDevice::ResourceError && saved == 0;
        file.close();
        QFile::remove(path); // no half note is left behind
        if (diskFull)
            throw makeFailure(FailureCode::DiskFull);
        throw failureForErrno(saved ? saved : EACCES, path);
    }
}

QString TaskStore::readNote(const QString& taskNumber) const {
    finishBackgroundWork();
    QString text = decode1254(readWhole(notePath(*this, taskNumber)));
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
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::ReadWrite | QIODevice::Append))
        failFor(file, path, errno);
    const qint64 size = file.size();
    QByteArray line;
    if (size > 0) {
        // Never glue the new record to an unfinished last line.
        char last = '\n';
        if (!file.seek(size - 1) || file.read(&last, 1) != 1)
            throw failureForErrno(errno ? errno : EIO, path);
        if (last != '\n')
            line += kLineEnd;
    }
    appendEncoded1254(line, record);
    line += kLineEnd;
    // One write call: the record lands whole or, when the disk fills up half
    // way, is taken back so the file keeps only whole lines.
    errno = 0;
    const qint64 written = file.write(line);
    const bool flushed = file.flush();
    if (written != line.size() || !flushed) {
        const int saved = errno;
        file.resize(size);
        failFor(file, path, saved);
    }
}

void TaskStore::rewrite(const QStringList& records) const {
    finishBackgroundWork();
    QByteArray content;
    for (const QString& record : records) {
        appendEncoded1254(content, record);
        content.append(kLineEnd);
    }
    replaceWhole(pathOf(taskFileName()), content);
}

void TaskStore::rewriteListed(const QVector<PendingEntry>& entries) const {
    finishBackgroundWork();
    // Canonical records are digits and dots, the same in every code page.
    QByteArray content;
    content.reserve(entries.size() * (PendingEntry::kLongestCanonical + 2));
    char record[PendingEntry::kLongestCanonical];
    for (const PendingEntry& e : entries) {
        if (e.isCanonical())
            content.append(record, e.writeCanonicalRecord(record));
        else
            appendEncoded1254(content, e.record());
        content.append(kLineEnd);
    }
    replaceWhole(pathOf(taskFileName()), content);
}

void TaskStore::removeTaskInBackground(QVector<PendingEntry> remaining, QString taskNumber) {
    finishBackgroundWork();
    auto removal = [folder = folder_, remaining = std::move(remaining),
                    taskNumber = std::move(taskNumber)] {
        const TaskStore files(folder);
        try {
            files.rewriteListed(remaining);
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

QByteArray TaskStore::readTaskFile() const {
    finishBackgroundWork();
    return readWhole(pathOf(taskFileName()));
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
    if (!QFileInfo::exists(path))
        return {};
    return splitLines(decode1254(readWhole(path)));
}

} // namespace

void TaskStore::holdRaised(const QString& record) const {
    finishBackgroundWork();
    const QString path = pathOf(raisedFileName());
    QStringList held = readLinesIfAny(path);
    held.append(record);
    replaceWhole(path, encodedLines(held));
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
    replaceWhole(path, encodedLines(kept));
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
    // A folder without repeating tasks has no side file.
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
        return {};
    return readWhole(path);
}

void TaskStore::writeRepeatFile(const QByteArray& content) const {
    finishBackgroundWork();
    replaceWhole(pathOf(repeatFileName()), content);
}

void TaskStore::writePosition(int position) const {
    finishBackgroundWork();
    // A hand-over that is read back at once and means nothing after a
    // crash: it is overwritten in place, without the synced replacement of
    // the files that keep tasks, which would cost a disk flush per reminder.
    const QString path = pathOf(positionFileName());
    const QByteArray content = QByteArray::number(position) + kLineEnd;
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        failFor(file, path, errno);
    errno = 0;
    if (file.write(content) != content.size() || !file.flush())
        failFor(file, path, errno);
}

int TaskStore::readPosition() const {
    finishBackgroundWork();
    const QStringList lines = splitLines(decode1254(readWhole(pathOf(positionFileName()))));
    if (lines.isEmpty())
        throw makeFailure(FailureCode::TypeMismatch);
    return wholeNumberOf(lines.first().trimmed());
}
