// The reminder position file while another store rewrites it: every read
// gives one of the positions written, or fails with a code, never a torn
// or mixed number.
#include "core/common/failure.h"
#include "core/store/taskstore.h"

#include <QTemporaryDir>
#include <atomic>
#include <cstdlib>
#include <set>
#include <thread>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/");
    std::vector<int> positions;
    for (size_t i = 0; i + 2 < size && positions.size() < 64; i += 3)
        positions.push_back((data[i] << 16 | data[i + 1] << 8 | data[i + 2]) % 10000000);
    if (positions.empty())
        return 0;
    const TaskStore reader(folder);
    reader.writePosition(positions.front());
    const std::set<int> written(positions.begin(), positions.end());

    std::atomic<bool> done{false};
    std::thread writer([&] {
        const TaskStore store(folder);
        for (int round = 0; round < 4; ++round)
            for (int position : positions)
                store.writePosition(position);
        done = true;
    });
    while (!done) {
        try {
            if (!written.count(reader.readPosition()))
                std::abort();
        } catch (const Failure&) {
            std::abort(); // the file is replaced whole: it is never missing
        }
    }
    writer.join();
    if (!written.count(reader.readPosition()))
        std::abort();
    return 0;
}
