#pragma once

// Small file helpers shared by the tests of the files the program keeps.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTest>
#include <unistd.h>

// The bytes of a file, empty when it cannot be read.
inline QByteArray bytesOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Writes a file whole, making its folder first.
inline void put(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Permission bits do not stop root, so tests of unwritable folders skip then.
inline bool runningAsRoot() {
    return ::geteuid() == 0;
}
