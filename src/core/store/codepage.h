#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The data files are Windows-1254 (Turkish) text. Conversion happens only at
// the file boundary; inside the program text is Unicode.
QString decode1254(QByteArrayView bytes);
// Characters the code page lacks become "?".
QByteArray encode1254(QStringView text);
// Appends the encoded text to bytes, without a buffer of its own.
void appendEncoded1254(QByteArray& bytes, QStringView text);
bool isEncodable1254(char32_t codePoint);
// Replaces every character the code page cannot hold by "?", one per
// character (a surrogate pair counts once), so a note box shows exactly what
// will be saved.
QString keepEncodable1254(const QString& text);
