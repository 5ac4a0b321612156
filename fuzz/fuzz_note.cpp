// Note files: whatever bytes a note file holds, reading it never fails
// oddly, and a note saved and read again comes back as it was shown.
#include "store/codepage.h"
#include "store/taskstore.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir dir;
    const TaskStore store(dir.path() + QStringLiteral("/"));
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    {
        QFile file(store.pathOf(QStringLiteral("815")));
        if (!file.open(QIODevice::WriteOnly))
            std::abort();
        file.write(bytes);
    }
    const QString note = store.readNote(QStringLiteral("815"));
    if (note.size() > bytes.size())
        std::abort();
    // Only what the code page holds can be in a note box.
    const QString shown = keepEncodable1254(decode1254(bytes));
    store.writeNote(QStringLiteral("815"), shown);
    if (store.readNote(QStringLiteral("815")) != shown)
        std::abort();
    if (!store.deleteNote(QStringLiteral("815")))
        std::abort();
    return 0;
}
