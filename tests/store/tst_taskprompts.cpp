// The boxes whose wording depends on what went wrong.
#include "core/store/taskprompts.h"

#include <QTest>

class tst_TaskPrompts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void noteDisplayFailure_data();
    void noteDisplayFailure();
    void saveFailure_data();
    void saveFailure();
};

// Rows pair a failure code with whether noteCannotBeOpened should accept it; the first four expect
// the fixed warning, the rest the generic error text.
void tst_TaskPrompts::noteDisplayFailure_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("cannotBeOpened");
    QTest::newRow("access error") << 75 << true;
    QTest::newRow("file not found") << 53 << true;
    QTest::newRow("path not found") << 76 << true;
    QTest::newRow("device gone") << 52 << true;
    QTest::newRow("type mismatch") << 13 << false;
    QTest::newRow("disk full") << 61 << false;
    QTest::newRow("unknown") << 999 << false;
}

void tst_TaskPrompts::noteDisplayFailure() {
    QFETCH(int, code);
    QFETCH(bool, cannotBeOpened);
    // The row's int is cast to FailureCode, so a code like 999, which no row names, is passed
    // through as well.
    const auto failureCode = static_cast<FailureCode>(code);
    QCOMPARE(noteCannotBeOpened(failureCode), cannotBeOpened);
    const Prompt prompt = noteDisplayFailurePrompt(Failure(failureCode, "Kaynak", "Açıklama"));
    QCOMPARE(prompt.buttons, PromptButtons::Ok);
    QCOMPARE(prompt.icon, PromptIcon::Critical);
    QCOMPARE(prompt.defaultAnswer, std::nullopt);
    // A note that cannot be opened gets a fixed text that leaves out source and description; any
    // other code gets "code - source - description", e.g. 13 gives "13 - Kaynak - Açıklama".
    if (cannotBeOpened) {
        QCOMPARE(prompt.text,
                 QStringLiteral("İlgili not silinmiş yada veri yolu erişilebilir değil!"));
        QCOMPARE(prompt.title, std::optional<QString>(QStringLiteral("Uyarı")));
    } else {
        QCOMPARE(prompt.text, QString::number(code) + QStringLiteral(" - Kaynak - Açıklama"));
        QCOMPARE(prompt.title, std::optional<QString>(QStringLiteral("Hata oluştu")));
    }
}

void tst_TaskPrompts::saveFailure_data() {
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("firstLine");
    // Steps are stored as int because the column is declared int, and saveFailure casts them back
    // to SaveStep.
    QTest::newRow("note file") << int(SaveStep::NoteFile)
                               << "Not dosyası yazılamadığı için görev kaydedilmedi!";
    QTest::newRow("task file") << int(SaveStep::TaskFile)
                               << "Görev dosyası yazılamadığı için görev kaydedilmedi!";
}

void tst_TaskPrompts::saveFailure() {
    QFETCH(int, step);
    QFETCH(QString, firstLine);
    // The data path passed in appears unchanged on the second line of the prompt.
    const Prompt prompt = saveFailurePrompt(SaveStep(step), makeFailure(FailureCode::DiskFull),
                                            QStringLiteral("/home/ayşe/Velmor/"));
    // The text is split on CRLF and compared line by line: the step's first line, the path, the
    // error number with its source and description, a blank line and a closing line of advice.
    QCOMPARE(prompt.text.split(QStringLiteral("\r\n")),
             QStringList({firstLine, "Veri yolu: /home/ayşe/Velmor/",
                          "Hata no : 61 - Velmorıcı - Disk dolu", "",
                          "Notunuz yerinde duruyor; veri yolunu kontrol edip yeniden "
                          "kaydedebilirsiniz."}));
    QCOMPARE(prompt.title, std::optional<QString>(QStringLiteral("Kayıt yapılamadı")));
    QCOMPARE(prompt.icon, PromptIcon::Critical);
    QCOMPARE(prompt.buttons, PromptButtons::Ok);
}

// QTEST_APPLESS_MAIN creates no application object, since building prompts needs none.
QTEST_APPLESS_MAIN(tst_TaskPrompts)
#include "tst_taskprompts.moc"
