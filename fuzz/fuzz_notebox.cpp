// The note box's text round trip: any bytes of the code page, shown in a
// note box as a note file's text and taken back out of it, are the same
// bytes again; only line ends become the box's LF.
#include "core/store/codepage.h"
#include "core/store/notetext.h"
#include "ui/common/notebox.h"

#include <QApplication>
#include <cstdlib>

// The font library keeps what it loads once for the whole process.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static NoteBox box;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    // As a note file is shown: CR LF and a lone CR become LF.
    const QString shown = noteBoxText(decode1254(bytes));
    box.setNoteText(shown);
    const QString back = box.noteText();
    if (back != shown)
        std::abort();
    // And saved again, the file holds the bytes it was read from, but for
    // its line ends.
    QByteArray expected = bytes;
    expected.replace("\r\n", "\n").replace('\r', '\n');
    if (encode1254(noteFileText(back)).replace("\r\n", "\n") != expected)
        std::abort();
    return 0;
}
