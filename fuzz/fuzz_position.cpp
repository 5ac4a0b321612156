// The reminder position file "zamanla.001": any content reads as a number
// or fails with a code, never worse.
#include "core/common/failure.h"
#include "core/store/taskstore.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir dir;
    const TaskStore store(dir.path() + QStringLiteral("/"));
    {
        QFile file(store.pathOf(TaskStore::positionFileName()));
        if (!file.open(QIODevice::WriteOnly))
            std::abort();
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    try {
        (void)store.readPosition();
    } catch (const Failure&) {
    }
    // A position written is the position read.
    const int position = int(size % 100000);
    store.writePosition(position);
    if (store.readPosition() != position)
        std::abort();
    return 0;
}
