// The Turkish code page of the data files: every Turkish letter and the
// punctuation of 0x80-0x9F both ways, every byte back to itself, and "?" for
// what the page cannot hold.
#include "core/store/codepage.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>

class tst_CodePage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void letterAndPunctuation_data();
    void letterAndPunctuation();
    void unassignedBytesComeBack();
    void everyByteRoundTrips();
    void agreesWithTheSystemConverter();
    void outsideThePageBecomesQuestionMark_data();
    void outsideThePageBecomesQuestionMark();
};

// Each row pairs one UTF-16 code unit with its single byte; every entry lies in the first plane,
// so one char16_t holds each character.
void tst_CodePage::letterAndPunctuation_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("byte");

    const struct {
        char16_t unicode;
        unsigned char byte;
    } table[] = {
        // The Turkish letters.
        {u'ğ', 0xF0},
        {u'Ğ', 0xD0},
        {u'ı', 0xFD},
        {u'İ', 0xDD},
        {u'ş', 0xFE},
        {u'Ş', 0xDE},
        {u'ç', 0xE7},
        {u'Ç', 0xC7},
        {u'ö', 0xF6},
        {u'Ö', 0xD6},
        {u'ü', 0xFC},
        {u'Ü', 0xDC},
        // The punctuation and letters of 0x80-0x9F.
        {u'€', 0x80},
        {u'‚', 0x82},
        {u'ƒ', 0x83},
        {u'„', 0x84},
        {u'…', 0x85},
        {u'†', 0x86},
        {u'‡', 0x87},
        {u'ˆ', 0x88},
        {u'‰', 0x89},
        {u'Š', 0x8A},
        {u'‹', 0x8B},
        {u'Œ', 0x8C},
        {u'‘', 0x91},
        {u'’', 0x92},
        {u'“', 0x93},
        {u'”', 0x94},
        {u'•', 0x95},
        {u'–', 0x96},
        {u'—', 0x97},
        {u'˜', 0x98},
        {u'™', 0x99},
        {u'š', 0x9A},
        {u'›', 0x9B},
        {u'œ', 0x9C},
        {u'Ÿ', 0x9F},
        // Latin-1 letters the Turkish page keeps.
        {u'â', 0xE2},
        {u'î', 0xEE},
        {u'û', 0xFB},
        {u'é', 0xE9},
        {u'ß', 0xDF},
        {u'§', 0xA7},
        {u'\u00A0', 0xA0},
    };
    // Rows are named by code point, so the euro sign gives the row "U+20AC" and a failing row
    // points at one character.
    for (const auto& row : table)
        QTest::addRow("U+%04X", unsigned(row.unicode))
            << QString(QChar(row.unicode)) << int(row.byte);
}

void tst_CodePage::letterAndPunctuation() {
    QFETCH(QString, text);
    QFETCH(int, byte);
    // A one-byte array: each row is checked on its own byte and nothing else.
    const QByteArray bytes(1, char(byte));
    // Every row is checked four ways: encode, decode, the per-character test and the filter, which
    // must leave an encodable character untouched.
    QCOMPARE(encode1254(text), bytes);
    QCOMPARE(decode1254(bytes), text);
    QVERIFY(isEncodable1254(text.at(0).unicode()));
    QCOMPARE(keepEncodable1254(text), text);
}

void tst_CodePage::unassignedBytesComeBack() {
    // Bytes the page leaves unassigned read as the control character of the
    // same number and are written back unchanged.
    for (unsigned char b : {0x81, 0x8D, 0x8E, 0x8F, 0x90, 0x9D, 0x9E}) {
        const QByteArray bytes(1, char(b));
        // Decoding 0x81, for instance, must give U+0081, and encoding that must give 0x81 again,
        // so such bytes survive a read and a write.
        QCOMPARE(decode1254(bytes), QString(QChar(char16_t(b))));
        QCOMPARE(encode1254(decode1254(bytes)), bytes);
    }
}

void tst_CodePage::everyByteRoundTrips() {
    // Bytes 0 to 255 in order, the unassigned ones included.
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = decode1254(all);
    // 256 characters from 256 bytes: each byte reads as exactly one UTF-16 unit, none as a pair
    // and none as nothing.
    QCOMPARE(text.size(), 256);
    // Encoding the decoded text gives back every byte in place, so decoding loses nothing over the
    // whole range.
    QCOMPARE(encode1254(text), all);
    QCOMPARE(keepEncodable1254(text), text);
    // No two bytes read as the same character.
    QSet<QChar> distinct(text.begin(), text.end());
    QCOMPARE(distinct.size(), 256);
    // A sentence of the program's own in and out.
    const QString sentence =
        QStringLiteral("Önce bekleyen bir görev seçmelisiniz... İĞŞÇÖÜ ığşçöü");
    // Capitals and small Turkish letters in one sentence must come back unchanged through the byte
    // form.
    QCOMPARE(decode1254(encode1254(sentence)), sentence);
}

void tst_CodePage::agreesWithTheSystemConverter() {
    QStringDecoder decoder("windows-1254");
    QStringEncoder encoder("windows-1254");
    // A converter this Qt build does not provide is invalid, and the test is then skipped rather
    // than failed.
    if (!decoder.isValid() || !encoder.isValid())
        QSKIP("This Qt has no converter for windows-1254");
    // The seven unassigned bytes are left out of the comparison; their own rule is checked in
    // unassignedBytesComeBack.
    const QList<unsigned> unassigned{0x81, 0x8D, 0x8E, 0x8F, 0x90, 0x9D, 0x9E};
    for (unsigned b = 0; b < 256; ++b) {
        if (unassigned.contains(b))
            continue;
        const QByteArray byte(1, char(b));
        const QString expected = decoder.decode(byte);
        // The failure message gives the byte in hex, such as "9a".
        QVERIFY2(decode1254(byte) == expected, qPrintable(QString::number(b, 16)));
        // Encoding is compared on the system's decoded text, so the two converters agree in both
        // directions.
        QCOMPARE(encode1254(expected), QByteArray(encoder.encode(expected)));
    }
}

void tst_CodePage::outsideThePageBecomesQuestionMark_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    // Latin-1 letters whose places the Turkish letters took.
    QTest::newRow("Icelandic letters") << QStringLiteral("ÐÝÞðýþ") << QByteArray("??????");
    // 0x80 holds the euro, so U+0080 has no byte of its own and becomes "?".
    QTest::newRow("C1 control under the euro") << QStringLiteral("\u0080") << QByteArray("?");
    QTest::newRow("Cyrillic") << QStringLiteral("aЖb") << QByteArray("a?b");
    QTest::newRow("Chinese") << QStringLiteral("中文") << QByteArray("??");
    // The pair counts as one character and gives one "?", not two.
    QTest::newRow("emoji, one surrogate pair") << QStringLiteral("a😀b") << QByteArray("a?b");
    QTest::newRow("two emoji") << QStringLiteral("😀😀") << QByteArray("??");
    QTest::newRow("symbol above the first plane") << QStringLiteral("𝄞") << QByteArray("?");
    // A surrogate without its partner also becomes a single "?".
    QTest::newRow("lone high surrogate") << QString(QChar(char16_t(0xD83D))) << QByteArray("?");
    QTest::newRow("lone low surrogate at the end")
        << (QStringLiteral("x") + QChar(char16_t(0xDE00))) << QByteArray("x?");
    QTest::newRow("high surrogate before a letter")
        << (QString(QChar(char16_t(0xD83D))) + QLatin1Char('y')) << QByteArray("?y");
    QTest::newRow("Turkish letters around") << QStringLiteral("ğ😀ş") << QByteArray("\xF0?\xFE");
}

void tst_CodePage::outsideThePageBecomesQuestionMark() {
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(encode1254(text), bytes);
    // The note boxes show exactly what will be written.
    const QString kept = keepEncodable1254(text);
    // Because "?" is ASCII and reads back as itself, the filtered text equals the decoded bytes
    // character for character.
    QCOMPARE(kept, decode1254(bytes));
    QCOMPARE(encode1254(kept), bytes);
}

QTEST_GUILESS_MAIN(tst_CodePage)
#include "tst_codepage.moc"
