// Note files: whatever bytes a note file holds, reading it never fails
// oddly, and a note saved and read again comes back as it was shown.
#include "core/store/codepage.h"
#include "core/store/notetext.h"
#include "core/store/taskstore.h"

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
    // Only what the code page holds can be in a note box; a note saved from
    // the box and shown again reads exactly as it stood there.
    const QString shown = noteBoxText(keepEncodable1254(note));
    store.writeNote(QStringLiteral("815"), noteFileText(shown));
    if (noteBoxText(store.readNote(QStringLiteral("815"))) != shown)
        std::abort();
    if (!store.deleteNote(QStringLiteral("815")))
        std::abort();
    return 0;
}
