/*
 * Converts between Unicode text and the single-byte Turkish code page. A 256-entry table, built at
 * compile time from the byte rules, decodes each byte to one UTF-16 unit. Encoding searches that
 * same table in reverse, so a byte that decodes to a character is the byte that character encodes
 * to. Characters that have no byte become "?" when encoding, and keepEncodable1254 applies the
 * same test to text before it is saved.
 */
#include "core/store/codepage.h"

#include <array>

namespace {

// Bytes 0x80-0x9F; 0 marks an unassigned byte, which decodes to itself.
constexpr char16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0,      0,
                                0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0,      0x0178};

constexpr char16_t byteToUnicode(unsigned byte) {
    if (byte >= 0x80 && byte <= 0x9F)
        return kHigh[byte - 0x80] ? kHigh[byte - 0x80] : char16_t(byte);
    switch (byte) { // where the Turkish page differs from Latin-1
    case 0xD0:
        return 0x011E; // Ğ
    case 0xDD:
        return 0x0130; // İ
    case 0xDE:
        return 0x015E; // Ş
    case 0xF0:
        return 0x011F; // ğ
    case 0xFD:
        return 0x0131; // ı
    case 0xFE:
        return 0x015F; // ş
    default:
        return char16_t(byte);
    }
}

constexpr std::array<char16_t, 256> makeDecodeTable() {
    std::array<char16_t, 256> table{};
    for (unsigned b = 0; b < 256; ++b)
        table[b] = byteToUnicode(b);
    return table;
}

constexpr std::array<char16_t, 256> kDecode = makeDecodeTable();

// Reverse lookup over the upper half of the table: the first byte whose decoding equals cp is
// returned, and -1 when none does.
int encodeOne(char32_t cp) {
    if (cp < 0x80)
        return int(cp);
    for (unsigned b = 0x80; b < 256; ++b)
        if (kDecode[b] == cp)
            return int(b);
    return -1;
}

// Code points from U+0080 to U+02FF and the few punctuation marks above.
int encodeFast(char32_t cp) {
    if (cp < 0x80)
        return int(cp);
    // Here a Latin-1 code point is its own byte wherever the table agrees, so U+00E9 gives 0xE9.
    // Code points whose byte the switch reassigns, such as U+00D0, fall through to the search and
    // give -1.
    if (cp >= 0xA0 && cp <= 0xFF && kDecode[cp] == cp)
        return int(cp);
    return encodeOne(cp);
}

} // namespace

QString decode1254(QByteArrayView bytes) {
    // Each byte yields exactly one UTF-16 unit, so the string is allocated at the byte count and
    // filled in place.
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = kDecode[in[i]];
    return text;
}

bool isEncodable1254(char32_t codePoint) {
    return encodeFast(codePoint) >= 0;
}

QByteArray encode1254(QStringView text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    appendEncoded1254(bytes, text);
    return bytes;
}

void appendEncoded1254(QByteArray& bytes, QStringView text) {
    // Every UTF-16 unit gives at most one byte: size the output once.
    const qsizetype start = bytes.size();
    bytes.resize(start + text.size());
    char* out = bytes.data() + start;
    const char16_t* in = text.utf16();
    const qsizetype n = text.size();
    qsizetype written = 0;
    for (qsizetype i = 0; i < n; ++i) {
        char32_t cp = in[i];
        if (cp < 0x80) {
            out[written++] = char(cp);
            continue;
        }
        // A valid pair is combined, so a character above U+FFFF yields a single "?". A lone
        // surrogate finds no byte and becomes "?" as well.
        if (QChar::isHighSurrogate(cp) && i + 1 < n && QChar::isLowSurrogate(in[i + 1])) {
            cp = QChar::surrogateToUcs4(char16_t(cp), in[i + 1]);
            ++i;
        }
        const int b = encodeFast(cp);
        out[written++] = char(b >= 0 ? b : '?');
    }
    // Trims the unused tail, which is one byte per surrogate pair that was merged.
    bytes.resize(start + written);
}

QString keepEncodable1254(const QString& text) {
    QString kept;
    kept.reserve(text.size());
    bool changed = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t cp = text[i].unicode();
        // A combined pair is always above U+FFFF and never encodable, so each pair becomes exactly
        // one "?".
        if (QChar::isHighSurrogate(cp) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            cp = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        if (isEncodable1254(cp)) {
            kept.append(QChar(char16_t(cp)));
        } else {
            kept.append(QLatin1Char('?'));
            changed = true;
        }
    }
    // Unchanged text is returned as the caller's own string instead of the rebuilt copy.
    return changed ? kept : text;
}
