// The settings frame: the save with its interval check, the grey boxes, the
// autostart entry, the data-folder change and what happens when the settings
// cannot be written.
#include "findchild.h"
#include "fixture.h"
#include "ui/mainwindow/settingspanel.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <unistd.h>

// Qt Test class whose private slots QTest runs as test functions in declaration order; each slot
// with a matching _data slot runs once per row that slot adds, and reads the row's columns with
// QFETCH.
class tst_SettingsPanel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void loopIntervalCheck_data();
    void loopIntervalCheck();
    void saveStoresBoxesAndAutostartEntry();
    void restartShowsStoredSettingsAndUsesNewFolder();
    void greyBoxesStoreNeither_data();
    void greyBoxesStoreNeither();
    void userClicksNeverMakeABoxGrey_data();
    void userClicksNeverMakeABoxGrey();
    void frameTakesInputOnlyInSettingsMode_data();
    void frameTakesInputOnlyInSettingsMode();
    void dataFolderChange_data();
    void dataFolderChange();
    void confirmationOnlyWhenTheFolderWasStored();
    void relativeFolderIsStoredUnderHome();
    void unwritableStoreIsReported_data();
    void unwritableStoreIsReported();
    void storeWriteDetectsFailure_data();
    void storeWriteDetectsFailure();
};

namespace {

// Expected text of the box shown when the save refuses the value in Text1; it is passed to
// f.prompter as an expectation, so it has to match the program's wording exactly, line breaks
// included.
const QString kIntervalRefused = QStringLiteral("Döngü aralığı 100 ile 10000 arasında olmalıdır!");
const QString kChangeTitle = QStringLiteral("Data konumu değişikliği");
// Question asked by Command4 before the data folder is changed; the \r\n pairs are part of the
// expected text.
const QString kChangeQuestion = QStringLiteral(
    "Data konumu değiştirildiğinde program yeniden başlatılmalıdır!\r\nEski konumdaki datalar yeni "
    "konuma taşınmazlar!\r\n\r\nEmin misiniz?");
// Message expected only after the question was answered Yes and the save that follows it
// succeeded, as confirmationOnlyWhenTheFolderWasStored checks.
const QString kChangeStored = QStringLiteral(
    "Data konumu değişikliği sistem ayarlarına kayıt edildi.\r\n"
    "Velmorıcı`yı yeniden başlattığınızda etkili olacaktır.\r\n"
    "Velmorıcı`yı yeniden başlatmak için sistem tepsisinde bulunan \r\n"
    " i simgesine (sol taraftaki gibi) sağ tıklayıp Velmorıcıyı tamamen kapat`ı tıklayınız!");

// Fixed clock value given to every fixture, so no result depends on when the tests run.
QDateTime someMoment() {
    return QDateTime(QDate(2026, 12, 5), QTime(14, 5, 20));
}

// A file that cannot be opened reads as an empty array, so a missing autostart entry compares
// equal to an empty one; the tests use this for byte-for-byte checks of the settings file before
// and after a refused action.
QByteArray readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Autostart entry that a save with Check2 ticked writes and a save with it unticked removes.
QString entryPath(const ProgramFixture& f) {
    return f.autostartFolder() + "/Velmorıcı.desktop";
}

// A settings store as a fresh start of the program would read it.
QString storedValue(const ProgramFixture& f, const QString& section, const QString& key) {
    return SettingsStore(f.settingsFile()).read(section, key, QStringLiteral("<none>"));
}

void expectQuestion(ProgramFixture& f, PromptAnswer answer) {
    // The question is expected with Yes/No buttons, the exclamation icon and No passed as its
    // default; answer is what the fake user then picks.
    f.prompter.expect(question(kChangeQuestion, kChangeTitle, PromptButtons::YesNo,
                               PromptIcon::Exclamation, PromptAnswer::No),
                      kChangeTitle, answer);
}

QString notWritableText(const QString& fileName) {
    // The file name sits between two fixed parts, so callers pass the exact path f.settingsFile()
    // that the program reports.
    return QStringLiteral("Ayarlarınız kaydedilemedi!\r\nAyar dosyasına yazılamıyor:\r\n") +
           fileName +
           QStringLiteral("\r\nLütfen bu dosyanın ve bulunduğu klasörün yazılabilir olduğunu ve "
                          "diskte yer olduğunu kontrol edip yeniden deneyiniz.");
}

// Clicks a check box on its indicator, as a user's mouse does.
void clickBox(QCheckBox* box) {
    // The point lies 6 pixels from the left edge, halfway down, where the indicator is drawn in a
    // left-to-right layout.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

// Mouse and SpaceBar send real input events; Click calls QAbstractButton::click(), which toggles
// the box and emits its signals without any input event.
enum class ClickKind { Mouse, SpaceBar, Click };

void userClick(QCheckBox* box, ClickKind kind) {
    switch (kind) {
    case ClickKind::Mouse:
        clickBox(box);
        break;
    case ClickKind::SpaceBar:
        QTest::keyClick(box, Qt::Key_Space);
        break;
    case ClickKind::Click:
        box->click();
        break;
    }
}

MainWindow& startShown(ProgramFixture& f) {
    MainWindow& w = f.start();
    // The window is shown and exposed before tests send mouse and key events or compare
    // focusWidget(); a window that never gets exposed only logs a warning and the test goes on.
    w.show();
    if (!QTest::qWaitForWindowExposed(&w))
        qWarning("the main window was not exposed");
    return w;
}

// Ends the running program and starts it again with the given command line,
// on the same files.
MainWindow& restart(ProgramFixture& f, const QString& commandLine) {
    // The old window goes first; the new Services holds references to the new settings store and
    // lock, which are rebuilt on the same paths, so the next start reads only what the previous
    // run wrote to disk. Its exit callback records codes in f.endedWith.
    f.main.reset();
    f.singleInstance = std::make_unique<SingleInstance>(f.root() + "/velmorici.lock");
    f.settings = std::make_unique<SettingsStore>(f.settingsFile());
    f.services = std::make_unique<Services>(
        Services{f.clock, f.prompter, *f.settings, *f.autostart, f.tones, *f.singleInstance,
                 commandLine, programPathOf(f.programFolder() + "/velmorici"), [] { return true; },
                 [&f](int code) { f.endedWith.append(code); }});
    return startShown(f);
}

} // namespace

// Boundary rows: 99 and 10001 are refused, 100 and 10000 accepted. The "750abc" and "  2500" rows
// show that the check reads a number from the start of the text after blanks and ignores what
// follows, while "abc" and "" are refused. A refusal puts back the stored "1234", or "750" when
// nothing was stored.
void tst_SettingsPanel::loopIntervalCheck_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("shownAfter");
    // Whether "1234" was stored before; otherwise nothing is.
    QTest::addColumn<bool>("storedBefore");
    QTest::newRow("99") << "99" << false << "1234" << true;
    QTest::newRow("100") << "100" << true << "100" << true;
    QTest::newRow("10000") << "10000" << true << "10000" << true;
    QTest::newRow("10001") << "10001" << false << "1234" << true;
    QTest::newRow("empty") << "" << false << "1234" << true;
    QTest::newRow("abc") << "abc" << false << "1234" << true;
    QTest::newRow("750abc") << "750abc" << true << "750abc" << true;
    QTest::newRow("leading blanks") << "  2500" << true << "  2500" << true;
    QTest::newRow("99, nothing stored") << "99" << false << "750" << false;
}

void tst_SettingsPanel::loopIntervalCheck() {
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QFETCH(QString, shownAfter);
    QFETCH(bool, storedBefore);
    // The "ayarla" command line is the one with which the settings frame takes input, as
    // frameTakesInputOnlyInSettingsMode checks.
    ProgramFixture f(someMoment(), QStringLiteral("ayarla"));
    f.storeDataFolder();
    // Not a first start, which would make the autostart entry itself.
    f.settings->write("Baslarken", "Onay", "1");
    if (storedBefore)
        f.settings->write("Ses Ayarı", "Frekans", "1234");
    MainWindow& w = startShown(f);
    auto* text1 = child<QLineEdit>(w, "Text1");
    // Taken after start, so only what the click writes can make the comparison fail.
    const QByteArray before = readAll(f.settingsFile());
    text1->setText(typed);
    // Accepted rows register no box at all, so any box shown on an accepted save is unexpected.
    if (!accepted)
        f.prompter.expect(okBox(kIntervalRefused), "Velmorıcı", PromptAnswer::Ok);
    QTest::mouseClick(child<QPushButton>(w, "Command3"), Qt::LeftButton);
    VERIFY_PROMPTS(f.prompter);
    QCOMPARE(text1->text(), shownAfter);
    // An accepted save keeps the focus on Command3; a refused one moves it to Text1, so the user
    // can correct the value.
    if (accepted) {
        // Stored as typed, letters and blanks included; the focus stays on
        // the button.
        QCOMPARE(storedValue(f, "Ses Ayarı", "Frekans"), typed);
        // Check1 was left ticked, so the save also stores the sound state as "1", and Check2's
        // stored consent of "1" makes it write the autostart entry.
        QCOMPARE(storedValue(f, "Ses Ayarı", "Durum"), QStringLiteral("1"));
        QVERIFY(QFile::exists(entryPath(f)));
        QCOMPARE(w.focusWidget(), static_cast<QWidget*>(child<QPushButton>(w, "Command3")));
    } else {
        // The refusal happens before any write: the file is unchanged and no entry is created.
        QCOMPARE(readAll(f.settingsFile()), before);
        QVERIFY(!QFile::exists(entryPath(f)));
        QCOMPARE(w.focusWidget(), static_cast<QWidget*>(text1));
    }
}

void tst_SettingsPanel::saveStoresBoxesAndAutostartEntry() {
    ProgramFixture f(someMoment(), QStringLiteral("ayarla"));
    f.storeDataFolder();
    // Not a first start, which would make the autostart entry itself.
    f.settings->write("Baslarken", "Onay", "1");
    MainWindow& w = startShown(f);
    auto* check2 = child<QCheckBox>(w, "Check2");
    auto* command3 = child<QPushButton>(w, "Command3");
    // With Onay stored as "1" the start itself creates no entry, so only the save below can.
    QVERIFY(!QFile::exists(entryPath(f)));

    // As a user does it: sound off, another interval, start with the
    // computer, a data folder typed without its separator.
    clickBox(child<QCheckBox>(w, "Check1"));
    // Unticking Check1 disables Text1 and Label8 at once, before any save; setText still works on
    // the disabled line edit.
    QCOMPARE(child<QCheckBox>(w, "Check1")->checkState(), Qt::Unchecked);
    QVERIFY(!child<QLineEdit>(w, "Text1")->isEnabled());
    QVERIFY(!child<QLabel>(w, "Label8")->isEnabled());
    child<QLineEdit>(w, "Text1")->setText("2000");
    QCOMPARE(check2->checkState(), Qt::Checked);
    // Typed without a trailing separator; Command3 stores it exactly as typed, unlike Command4,
    // which adds the separator (see dataFolderChange).
    const QString typedFolder = f.root() + "/elsewhere";
    child<QLineEdit>(w, "veriyolu")->setText(typedFolder);
    QTest::mouseClick(command3, Qt::LeftButton);
    VERIFY_PROMPTS(f.prompter);
    QCOMPARE(storedValue(f, "Ses Ayarı", "Durum"), QStringLiteral("0"));
    QCOMPARE(storedValue(f, "Ses Ayarı", "Frekans"), QStringLiteral("2000"));
    QCOMPARE(storedValue(f, "Baslarken", "Onay"), QStringLiteral("1"));
    QCOMPARE(storedValue(f, "Baslarken", "datakonum"), typedFolder);
    QCOMPARE(child<QLineEdit>(w, "veriyolu")->text(), typedFolder);
    // The save does not switch the data folder in use.
    QCOMPARE(w.store().folder(), f.dataFolder());
    // The entry is split into lines and the joined lines are printed if the Exec check fails; Exec
    // holds the quoted path of the program.
    const QStringList lines = QString::fromUtf8(readAll(entryPath(f))).split('\n');
    QVERIFY2(lines.contains("Exec=\"" + f.programFolder() + "/velmorici\""),
             qPrintable(lines.join('|')));
    QVERIFY(lines.contains("Type=Application"));

    // Unticked and saved again: the entry is gone, and a second removal of
    // an entry that is no longer there says nothing.
    clickBox(check2);
    QCOMPARE(check2->checkState(), Qt::Unchecked);
    QTest::mouseClick(command3, Qt::LeftButton);
    QVERIFY(!QFile::exists(entryPath(f)));
    QCOMPARE(storedValue(f, "Baslarken", "Onay"), QStringLiteral("0"));
    // A second save with the box still unticked removes an entry that no longer exists and must
    // show no box.
    QTest::mouseClick(command3, Qt::LeftButton);
    VERIFY_PROMPTS(f.prompter);
    QVERIFY(!QFile::exists(entryPath(f)));
}

void tst_SettingsPanel::restartShowsStoredSettingsAndUsesNewFolder() {
    ProgramFixture f(someMoment(), QStringLiteral("ayarla"));
    f.storeDataFolder();
    // This task file is in the old folder and must not follow the change.
    f.writeTaskFile({"06.12.20261000101"});
    MainWindow& w = startShown(f);
    clickBox(child<QCheckBox>(w, "Check1"));
    clickBox(child<QCheckBox>(w, "Check2"));
    child<QLineEdit>(w, "Text1")->setText("2000");
    child<QLineEdit>(w, "veriyolu")->setText(f.root() + "/yeni");
    // Yes to the question, then the stored message: the whole change goes through before the
    // restart.
    expectQuestion(f, PromptAnswer::Yes);
    f.prompter.expect(okBox(kChangeStored, kChangeTitle, PromptIcon::Information), kChangeTitle,
                      PromptAnswer::Ok);
    QTest::mouseClick(child<QPushButton>(w, "Command4"), Qt::LeftButton);
    VERIFY_PROMPTS(f.prompter);

    // An empty command line starts normal mode, so frayarlar is disabled while still showing the
    // stored values.
    MainWindow& again = restart(f, QString());
    VERIFY_PROMPTS(f.prompter);
    QVERIFY(f.endedWith.isEmpty());
    QCOMPARE(child<QCheckBox>(again, "Check1")->checkState(), Qt::Unchecked);
    QCOMPARE(child<QCheckBox>(again, "Check2")->checkState(), Qt::Unchecked);
    QCOMPARE(child<QLineEdit>(again, "Text1")->text(), QStringLiteral("2000"));
    QVERIFY(!child<QGroupBox>(again, "frayarlar")->isEnabled());
    // The stored folder now has its separator, and the store in use has switched to it: its task
    // file zamanlar.000 exists and holds no tasks.
    QCOMPARE(child<QLineEdit>(again, "veriyolu")->text(), f.root() + "/yeni/");
    QCOMPARE(again.store().folder(), f.root() + "/yeni/");
    QVERIFY(QFile::exists(f.root() + "/yeni/zamanlar.000"));
    QCOMPARE(again.tasks().count(), 0);
    // The old folder is left as it was.
    QCOMPARE(f.taskFileLines(), QStringList({"06.12.20261000101"}));
}

// Runs with and without an entry in place, so the save must neither remove an entry nor create one
// while Check2 is grey.
void tst_SettingsPanel::greyBoxesStoreNeither_data() {
    QTest::addColumn<bool>("entryBefore");
    QTest::newRow("entry present") << true;
    QTest::newRow("no entry") << false;
}

void tst_SettingsPanel::greyBoxesStoreNeither() {
    QFETCH(bool, entryBefore);
    ProgramFixture f(someMoment(), QStringLiteral("ayarla"));
    f.storeDataFolder();
    // A stored value of "2" shows as a partially checked box, for both Durum and Onay.
    f.settings->write("Ses Ayarı", "Durum", "2");
    f.settings->write("Ses Ayarı", "Frekans", "3000");
    f.settings->write("Baslarken", "Onay", "2");
    if (entryBefore)
        writeAutostartEntry(*f.autostart, "/somewhere/else");
    // Empty when no entry exists, which the byte comparison below also covers.
    const QByteArray entry = readAll(entryPath(f));
    MainWindow& w = startShown(f);
    QCOMPARE(child<QCheckBox>(w, "Check1")->checkState(), Qt::PartiallyChecked);
    QCOMPARE(child<QCheckBox>(w, "Check2")->checkState(), Qt::PartiallyChecked);
    QVERIFY(!child<QLabel>(w, "Label8")->isEnabled());
    QVERIFY(!child<QLineEdit>(w, "Text1")->isEnabled());

    child<QLineEdit>(w, "Text1")->setText("4000");
    child<QLineEdit>(w, "veriyolu")->setText(f.root() + "/grey/");
    QTest::mouseClick(child<QPushButton>(w, "Command3"), Qt::LeftButton);
    VERIFY_PROMPTS(f.prompter);
    // The grey boxes store neither state, and the disabled Text1's "4000" is not stored either:
    // Frekans stays "3000", and no refusal box appears.
    QCOMPARE(storedValue(f, "Ses Ayarı", "Durum"), QStringLiteral("2"));
    QCOMPARE(storedValue(f, "Ses Ayarı", "Frekans"), QStringLiteral("3000"));
    QCOMPARE(storedValue(f, "Baslarken", "Onay"), QStringLiteral("2"));
    QCOMPARE(QFile::exists(entryPath(f)), entryBefore);
    QCOMPARE(readAll(entryPath(f)), entry);
    // The rest of the save still happens.
    QCOMPARE(storedValue(f, "Baslarken", "datakonum"), f.root() + "/grey/");
}

// Six rows: each of the two boxes with each of the three kinds of click.
void tst_SettingsPanel::userClicksNeverMakeABoxGrey_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<ClickKind>("kind");
    for (const char* box : {"Check1", "Check2"}) {
        QTest::addRow("%s mouse", box) << box << ClickKind::Mouse;
        QTest::addRow("%s space bar", box) << box << ClickKind::SpaceBar;
        QTest::addRow("%s click", box) << box << ClickKind::Click;
    }
}

void tst_SettingsPanel::userClicksNeverMakeABoxGrey() {
    QFETCH(QString, box);
    QFETCH(ClickKind, kind);
    ProgramFixture f(someMoment(), QStringLiteral("ayarla"));
    f.storeDataFolder();
    f.settings->write("Ses Ayarı", "Durum", "2");
    f.settings->write("Baslarken", "Onay", "2");
    MainWindow& w = startShown(f);
    // Both boxes start grey because Durum and Onay are stored as "2".
    QCheckBox* check =
        box == "Check1" ? child<QCheckBox>(w, "Check1") : child<QCheckBox>(w, "Check2");
    QCOMPARE(check->checkState(), Qt::PartiallyChecked);

    QList<Qt::CheckState> seen;
    // Four clicks from grey give ticked, unticked, ticked, unticked: the first click leaves grey
    // for ticked, and grey never comes back.
    for (int i = 0; i < 4; ++i) {
        userClick(check, kind);
        seen << check->checkState();
    }
    QCOMPARE(seen, QList<Qt::CheckState>({Qt::Checked, Qt::Unchecked, Qt::Checked, Qt::Unchecked}));
    // Code can still make it grey; the next click leaves grey for ticked.
    check->setCheckState(Qt::PartiallyChecked);
    QCOMPARE(check->checkState(), Qt::PartiallyChecked);
    userClick(check, kind);
    QCOMPARE(check->checkState(), Qt::Checked);
    // The interval box follows the sound box through all of it.
    QCOMPARE(child<QLineEdit>(w, "Text1")->isEnabled(),
             child<QCheckBox>(w, "Check1")->checkState() == Qt::Checked);
    VERIFY_PROMPTS(f.prompter);
}

void tst_SettingsPanel::frameTakesInputOnlyInSettingsMode_data() {
    QTest::addColumn<QString>("commandLine");
    QTest::addColumn<bool>("takesInput");
    QTest::newRow("ayarla") << "ayarla" << true;
    QTest::newRow("normal") << "" << false;
}

void tst_SettingsPanel::frameTakesInputOnlyInSettingsMode() {
    QFETCH(QString, commandLine);
    QFETCH(bool, takesInput);
    // An empty command line is normal mode: the frame is shown but takes no input.
    ProgramFixture f(someMoment(), commandLine);
    f.storeDataFolder();
    // Sound off and consent left at its default, so the boxes differ from one another and each
    // click below would change them.
    f.settings->write("Ses Ayarı", "Durum", "0");
    f.settings->write("Ses Ayarı", "Frekans", "2000");
    MainWindow& w = startShown(f);
    auto* check1 = child<QCheckBox>(w, "Check1");
    auto* check2 = child<QCheckBox>(w, "Check2");
    auto* command4 = child<QPushButton>(w, "Command4");
    // The boxes show the stored settings in either layout.
    QCOMPARE(check1->checkState(), Qt::Unchecked);
    QCOMPARE(check2->checkState(), Qt::Checked);
    QCOMPARE(child<QLineEdit>(w, "Text1")->text(), QStringLiteral("2000"));
    QCOMPARE(child<QLineEdit>(w, "veriyolu")->text(), f.dataFolder());
    QCOMPARE(child<QGroupBox>(w, "frayarlar")->isEnabled(), takesInput);
    // Every control in the frame follows frameyarlar's state, so in normal mode none of them
    // reacts.
    for (QWidget* control :
         std::initializer_list<QWidget*>{check1, check2, child<QLineEdit>(w, "veriyolu"),
                                         child<QPushButton>(w, "Command3"), command4})
        QCOMPARE(control->isEnabled(), takesInput);

    // In normal mode these events reach only disabled widgets, which Qt does not deliver mouse and
    // key input to, so nothing changes; in settings mode the three inputs toggle both boxes and
    // append "x".
    clickBox(check2);
    QTest::keyClick(check1, Qt::Key_Space);
    QTest::keyClicks(child<QLineEdit>(w, "veriyolu"), "x");
    QCOMPARE(check2->checkState(), takesInput ? Qt::Unchecked : Qt::Checked);
    QCOMPARE(check1->checkState(), takesInput ? Qt::Checked : Qt::Unchecked);
    QCOMPARE(child<QLineEdit>(w, "Text1")->isEnabled(), takesInput);
    QCOMPARE(child<QLineEdit>(w, "veriyolu")->text(),
             takesInput ? f.dataFolder() + "x" : f.dataFolder());

    const QByteArray before = readAll(f.settingsFile());
    QTest::mouseClick(child<QPushButton>(w, "Command3"), Qt::LeftButton);
    if (takesInput) {
        // Check2 was unticked and Check1 ticked by the inputs above, which the save stores as "0"
        // and "1".
        QCOMPARE(storedValue(f, "Baslarken", "Onay"), QStringLiteral("0"));
        QCOMPARE(storedValue(f, "Ses Ayarı", "Durum"), QStringLiteral("1"));
    } else {
        QCOMPARE(readAll(f.settingsFile()), before);
        // No question either: an unexpected box would fail the test.
        QTest::mouseClick(command4, Qt::LeftButton);
        QTest::keyClick(command4, Qt::Key_Space);
        QCOMPARE(readAll(f.settingsFile()), before);
    }
    VERIFY_PROMPTS(f.prompter);
}

void tst_SettingsPanel::dataFolderChange_data() {
    // Joined to f.root() before use, so the rows stay independent of where the fixture's files
    // are.
    QTest::addColumn<QString>("typed"); // relative to the fixture's root; "" is an empty box
    QTest::addColumn<PromptAnswer>("answer");
    // An empty box gets a separator too, which makes it "/" when asked (see askedText).
    QTest::addColumn<QString>("asked"); // the box when the question comes
    QTest::newRow("yes, separator added") << "/yeni" << PromptAnswer::Yes << "/yeni/";
    QTest::newRow("yes, separator kept") << "/yeni/" << PromptAnswer::Yes << "/yeni/";
    QTest::newRow("no, separator added") << "/yeni" << PromptAnswer::No << "/yeni/";
    QTest::newRow("no, empty box") << "" << PromptAnswer::No << "";
}

void tst_SettingsPanel::dataFolderChange() {
    QFETCH(QString, typed);
    QFETCH(PromptAnswer, answer);
    QFETCH(QString, asked);
    ProgramFixture f(someMoment(), QStringLiteral("ayarla"));
    f.storeDataFolder();
    f.writeTaskFile({"06.12.20261000101"});
    f.writeNote("101", "not");
    MainWindow& w = startShown(f);
    // The empty row gives an empty box rather than the bare root.
    const QString typedText = typed.isEmpty() ? QString() : f.root() + typed;
    const QString askedText = asked.isEmpty() ? QStringLiteral("/") : f.root() + asked;
    child<QLineEdit>(w, "veriyolu")->setText(typedText);
    // A valid interval, so on Yes the save before the change succeeds and stores it.
    child<QLineEdit>(w, "Text1")->setText("1500");
    const QByteArray before = readAll(f.settingsFile());

    // The first text change after the click is the separator being added, which happens before the
    // question; later changes such as the reset on No are ignored.
    QString shownWhenAsked;
    expectQuestion(f, answer);
    if (answer == PromptAnswer::Yes)
        f.prompter.expect(okBox(kChangeStored, kChangeTitle, PromptIcon::Information), kChangeTitle,
                          PromptAnswer::Ok);
    else
        f.prompter.expect(
            okBox("Değişiklikten vazgeçtiniz!", kChangeTitle, PromptIcon::Information),
            kChangeTitle, PromptAnswer::Ok);
    // What the box shows while the question is up.
    auto connection = connect(child<QLineEdit>(w, "veriyolu"), &QLineEdit::textChanged, this,
                              [&](const QString& text) {
                                  if (shownWhenAsked.isEmpty())
                                      shownWhenAsked = text;
                              });
    QTest::mouseClick(child<QPushButton>(w, "Command4"), Qt::LeftButton);
    disconnect(connection);
    VERIFY_PROMPTS(f.prompter);
    // Only rows whose text gains a separator produce a change to record; "/yeni/" is already
    // complete.
    if (typedText != askedText)
        QCOMPARE(shownWhenAsked, askedText);

    if (answer == PromptAnswer::Yes) {
        // Yes stores the folder with its separator and runs the full save, so the interval and the
        // autostart entry are written too.
        QCOMPARE(child<QLineEdit>(w, "veriyolu")->text(), askedText);
        QCOMPARE(storedValue(f, "Baslarken", "datakonum"), askedText);
        // The whole save ran first.
        QCOMPARE(storedValue(f, "Ses Ayarı", "Frekans"), QStringLiteral("1500"));
        QVERIFY(QFile::exists(entryPath(f)));
    } else {
        // No puts the box back to the folder in use, and nothing at all is written, the interval
        // included.
        QCOMPARE(child<QLineEdit>(w, "veriyolu")->text(), f.dataFolder());
        QCOMPARE(readAll(f.settingsFile()), before);
    }
    // No files move and the folder in use stays until the next start.
    QCOMPARE(w.store().folder(), f.dataFolder());
    QCOMPARE(f.taskFileLines(), QStringList({"06.12.20261000101"}));
    QVERIFY(QFile::exists(f.dataFolder() + "101"));
    // The new folder is not created by the change; it appears only on the next start, as
    // restartShowsStoredSettingsAndUsesNewFolder shows.
    QVERIFY(!QFile::exists(f.root() + "/yeni"));
}

void tst_SettingsPanel::relativeFolderIsStoredUnderHome() {
    ProgramFixture f(someMoment(), QStringLiteral("ayarla"));
    f.storeDataFolder();
    MainWindow& w = startShown(f);
    // A path without a leading separator, taken as relative.
    child<QLineEdit>(w, "veriyolu")->setText("notlar");
    expectQuestion(f, PromptAnswer::Yes);
    f.prompter.expect(okBox(kChangeStored, kChangeTitle, PromptIcon::Information), kChangeTitle,
                      PromptAnswer::Ok);
    QTest::mouseClick(child<QPushButton>(w, "Command4"), Qt::LeftButton);
    VERIFY_PROMPTS(f.prompter);
    // One folder whatever the working directory of the next start.
    const QString absolute = QDir::homePath() + "/notlar/";
    QCOMPARE(child<QLineEdit>(w, "veriyolu")->text(), absolute);
    QCOMPARE(storedValue(f, "Baslarken", "datakonum"), absolute);
    // Storing the path does not create the folder.
    QVERIFY(!QFile::exists(absolute));
}

void tst_SettingsPanel::confirmationOnlyWhenTheFolderWasStored() {
    ProgramFixture f(someMoment(), QStringLiteral("ayarla"));
    f.storeDataFolder();
    MainWindow& w = startShown(f);
    auto* text1 = child<QLineEdit>(w, "Text1");
    const QByteArray before = readAll(f.settingsFile());
    // Below the lower bound of 100, so the save after the question is refused.
    text1->setText("50");
    child<QLineEdit>(w, "veriyolu")->setText(f.root() + "/yeni");
    // The question comes first, then the save's refusal; no stored message follows.
    expectQuestion(f, PromptAnswer::Yes);
    // The save refuses the interval; the message that the folder was stored
    // does not follow.
    f.prompter.expect(okBox(kIntervalRefused), "Velmorıcı", PromptAnswer::Ok);
    QTest::mouseClick(child<QPushButton>(w, "Command4"), Qt::LeftButton);
    VERIFY_PROMPTS(f.prompter);
    QCOMPARE(readAll(f.settingsFile()), before);
    // No interval was stored, so the refused value is replaced by "750", as in loopIntervalCheck's
    // last row.
    QCOMPARE(text1->text(), QStringLiteral("750"));
    QCOMPARE(w.focusWidget(), static_cast<QWidget*>(text1));
    // The typed folder stays in the box for another try.
    QCOMPARE(child<QLineEdit>(w, "veriyolu")->text(), f.root() + "/yeni/");

    // With the interval mended the same change goes through.
    text1->setText("800");
    expectQuestion(f, PromptAnswer::Yes);
    f.prompter.expect(okBox(kChangeStored, kChangeTitle, PromptIcon::Information), kChangeTitle,
                      PromptAnswer::Ok);
    QTest::mouseClick(child<QPushButton>(w, "Command4"), Qt::LeftButton);
    VERIFY_PROMPTS(f.prompter);
    QCOMPARE(storedValue(f, "Baslarken", "datakonum"), f.root() + "/yeni/");
}

void tst_SettingsPanel::unwritableStoreIsReported_data() {
    // The same failure through Command3 directly and through Command4 after a Yes.
    QTest::addColumn<bool>("throughDataFolderChange");
    QTest::newRow("save") << false;
    QTest::newRow("data folder change") << true;
}

void tst_SettingsPanel::unwritableStoreIsReported() {
    QFETCH(bool, throughDataFolderChange);
    ProgramFixture f(someMoment(), QStringLiteral("ayarla"));
    f.storeDataFolder();
    // Not a first start, which would make the autostart entry itself.
    f.settings->write("Baslarken", "Onay", "1");
    MainWindow& w = startShown(f);
    // The configuration folder turns into a file: nothing can be written
    // there, whoever runs the test.
    QVERIFY(QDir(f.root() + "/config").removeRecursively());
    // An empty file now occupies the configuration folder's path, so the settings file inside it
    // can be neither created nor written.
    QFile blocker(f.root() + "/config");
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    child<QLineEdit>(w, "Text1")->setText("3000");
    child<QLineEdit>(w, "veriyolu")->setText(f.root() + "/yeni/");

    if (throughDataFolderChange)
        expectQuestion(f, PromptAnswer::Yes);
    // A critical box without a title, naming the settings file; it is the only box expected after
    // the question.
    f.prompter.expect(okBox(notWritableText(f.settingsFile()), std::nullopt, PromptIcon::Critical),
                      "Velmorıcı", PromptAnswer::Ok);
    QTest::mouseClick(throughDataFolderChange ? child<QPushButton>(w, "Command4")
                                              : child<QPushButton>(w, "Command3"),
                      Qt::LeftButton);
    // One message, and no word of success after it.
    VERIFY_PROMPTS(f.prompter);
    // The save stopped at its first write: no autostart entry behind a
    // consent that was not stored.
    QVERIFY(!QFile::exists(entryPath(f)));
    // Nor is what failed read back as stored.
    QVERIFY(f.settings->loopInterval() != QStringLiteral("3000"));
    QVERIFY(f.settings->dataFolder() != f.root() + "/yeni/");
}

void tst_SettingsPanel::storeWriteDetectsFailure_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("folder is a file") << "folder is a file";
    QTest::newRow("read-only folder") << "read-only folder";
    QTest::newRow("read-only file") << "read-only file";
}

void tst_SettingsPanel::storeWriteDetectsFailure() {
    QFETCH(QString, how);
    // Only the "folder is a file" case works for every user; permission bits do not stop root, so
    // the other two are skipped when running as root.
    const bool needsPermissions = how != "folder is a file";
    if (needsPermissions && geteuid() == 0)
        QSKIP("permission bits do not stop root");
    QTemporaryDir dir;
    const QString folder = dir.path() + "/config";
    const QString file = folder + "/Velmorıcı.conf";
    QVERIFY(QDir().mkpath(folder));
    SettingsStore store(file);
    // The baseline value that the failed writes below must leave in place.
    QVERIFY(store.write("Ses Ayarı", "Frekans", "900"));

    // Kept so the read-only folder case can restore the exact bits afterwards.
    const auto folderPermissions = QFile::permissions(folder);
    if (how == "folder is a file") {
        QVERIFY(QDir(folder).removeRecursively());
        QFile blocker(folder);
        // blocker is closed when it leaves scope at the end of this branch; the empty file it made
        // stays.
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    } else if (how == "read-only folder") {
        // Read and search only for the owner: the folder can be listed but no file can be created
        // or replaced in it.
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    } else {
        // The file itself becomes read-only while its folder stays writable.
        QVERIFY(QFile::setPermissions(file, QFile::ReadOwner));
    }
    // Both writes must report failure through their return value.
    QVERIFY(!store.write("Ses Ayarı", "Frekans", "1200"));
    QVERIFY(!store.write("Baslarken", "Onay", "0"));
    // What failed is not read back as stored.
    QCOMPARE(store.loopInterval(), QStringLiteral("900"));
    // Onay was never written to this store, so "1" is what it reports without a stored consent;
    // the failed "0" must not show up.
    QCOMPARE(store.autostartConsent(), QStringLiteral("1"));

    // Once the folder can be written again, so can the store.
    if (how == "folder is a file") {
        QVERIFY(QFile::remove(folder));
        QVERIFY(QDir().mkpath(folder));
    } else if (how == "read-only folder") {
        QVERIFY(QFile::setPermissions(folder, folderPermissions));
    } else {
        QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner));
    }
    QVERIFY(store.write("Baslarken", "Onay", "0"));
    // A new store on the same file reads "0" from disk, so the write reached the file rather than
    // staying in memory.
    QCOMPARE(SettingsStore(file).autostartConsent(), QStringLiteral("0"));
}

// QTEST_MAIN creates the application object and runs all slots; the .moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(tst_SettingsPanel)
#include "tst_settingspanel.moc"
