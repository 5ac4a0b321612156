// A note between its note box and its note file.
#include "core/store/notetext.h"

#include <QTest>

// Checks the conversion between note-box text with LF line ends and note-file text with CRLF; no
// widgets are needed, hence the application-less main.
class tst_NoteText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fileText_data();
    void fileText();
    void boxText_data();
    void boxText();
};

void tst_NoteText::fileText_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("file");
    // Each row is checked in both directions: box to file, then back from file to box.
    QTest::newRow("one line") << "Toplantı"
                              << "Toplantı";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("two lines") << "bir\niki"
                               << "bir\r\niki";
    // Every LF becomes CRLF, including those at the start and at the end.
    QTest::newRow("empty lines") << "\n\nson\n"
                                 << "\r\n\r\nson\r\n";
}

void tst_NoteText::fileText() {
    QFETCH(QString, box);
    QFETCH(QString, file);
    QCOMPARE(noteFileText(box), file);
    // What was saved is shown again as it was typed.
    QCOMPARE(noteBoxText(noteFileText(box)), box);
}

void tst_NoteText::boxText_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("box");
    QTest::newRow("CR LF") << "bir\r\niki"
                           << "bir\niki";
    QTest::newRow("bare LF") << "bir\niki"
                             << "bir\niki";
    // A lone CR counts as a line end as well.
    QTest::newRow("lone CR") << "bir\riki"
                             << "bir\niki";
    // A CR followed by CRLF reads as two line ends, not one.
    QTest::newRow("CR CR LF") << "bir\r\r\niki"
                              << "bir\n\niki";
    QTest::newRow("no line end") << "tek"
                                 << "tek";
}

void tst_NoteText::boxText() {
    QFETCH(QString, file);
    QFETCH(QString, box);
    QCOMPARE(noteBoxText(file), box);
}

QTEST_APPLESS_MAIN(tst_NoteText)
#include "tst_notetext.moc"
