// Renders the program's own icon drawing into the PNG sizes of the hicolor
// theme, so the launcher shows exactly what the windows and the tray show.
// Usage: velmorici_rendericons <output folder> <size>...
#include "ui/common/programicon.h"

#include <QDir>
#include <QString>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <output folder> <size>...\n", argv[0]);
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    for (int i = 2; i < argc; ++i) {
        const int size = QString::fromLatin1(argv[i]).toInt();
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(root).arg(size);
        if (size <= 0 || !QDir().mkpath(folder) ||
            !programIconImage(size).save(folder + QStringLiteral("/velmorici.png"), "PNG")) {
            std::fprintf(stderr, "cannot write the %s pixel icon under %s\n", argv[i], argv[1]);
            return 1;
        }
    }
    return 0;
}
