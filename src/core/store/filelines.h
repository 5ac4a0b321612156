#pragma once

#include <QByteArrayView>
#include <cstring>

// Hands each line of a text file's bytes to `onLine`, without its line end,
// as splitting the decoded text at CR LF or LF finds them: the file's code
// page maps every byte to one character, LF and CR to themselves. A last
// line without a line end counts; an empty file has no lines. Stops, and
// returns false, when `onLine` returns false.
template <typename OnLine> bool forEachLine(QByteArrayView file, OnLine&& onLine) {
    const char* bytes = file.data();
    const qsizetype size = file.size();
    qsizetype start = 0;
    while (start < size) {
        const void* newline = std::memchr(bytes + start, '\n', size_t(size - start));
        qsizetype end = newline ? static_cast<const char*>(newline) - bytes : size;
        const qsizetype next = newline ? end + 1 : size;
        if (end > start && bytes[end - 1] == '\r')
            --end;
        if (!onLine(QByteArrayView(bytes + start, end - start)))
            return false;
        start = next;
    }
    return true;
}
