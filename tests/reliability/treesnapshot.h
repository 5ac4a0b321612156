#pragma once

// What the program may have touched: every entry under a folder with its
// kind, size and modification time, so a test can tell which files were
// written, made or removed while the program ran.
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QString>
#include <QStringList>

struct TreeEntry {
    bool isDir = false;
    qint64 size = 0;
    QDateTime modified;
    bool operator==(const TreeEntry&) const = default;
};

using TreeSnapshot = QMap<QString, TreeEntry>;

inline TreeSnapshot snapshotTree(const QString& root) {
    TreeSnapshot snapshot;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        TreeEntry entry;
        entry.isDir = info.isDir();
        entry.size = entry.isDir ? 0 : info.size();
        entry.modified = info.lastModified();
        snapshot.insert(QDir(root).relativeFilePath(path), entry);
    }
    return snapshot;
}

// The entries that differ between two snapshots, outside the given folders
// (relative paths ending in "/"); empty when nothing else changed.
inline QStringList changedOutside(const TreeSnapshot& before, const TreeSnapshot& after,
                                  const QStringList& allowedFolders) {
    auto allowed = [&](const QString& path) {
        for (const QString& folder : allowedFolders)
            if (path.startsWith(folder) || path + QLatin1Char('/') == folder)
                return true;
        return false;
    };
    QStringList changed;
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        if (!allowed(it.key()) &&
            (!after.contains(it.key()) || after.value(it.key()) != it.value()))
            changed << QStringLiteral("changed or removed: ") + it.key();
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (!allowed(it.key()) && !before.contains(it.key()))
            changed << QStringLiteral("new: ") + it.key();
    return changed;
}

// Plants a file with the given content, making its folder.
inline void plantFile(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(content);
}
