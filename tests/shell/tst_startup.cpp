// The start-up sequence of the main window, driven with a set clock and
// scripted message boxes.
#include "findchild.h"
#include "fixture.h"
#include "ui/common/notebox.h"
#include "ui/mainwindow/traypresence.h"
#include "ui/reminders/reminderwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QTimer>

class tst_Startup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void firstStartCreatesFilesAndShowsDefaults();
    void laterStartsLeaveTheAutostartEntryAlone_data();
    void laterStartsLeaveTheAutostartEntryAlone();
    void defaultDataFolderIsMadeForANewUser();
    void listsTasksWithPastMarks();
    void warnsAboutPastTasksInNoticeWindow();
    void noticeWindowClosesOnlyByItsButton();
    void lineThatIsNoDateEndsTheStart();
    void unreachableDataFolderEndsTheStart_data();
    void unreachableDataFolderEndsTheStart();
    void secondCopyIsRefused();
    void secondStartShowsTheRunningCopy_data();
    void secondStartShowsTheRunningCopy();
    void settingsLayout_data();
    void settingsLayout();
    void settingsModeFailureShowsNothingAndStopsRebuild();
    void soundStateSteersIntervalBox();
    void checkBoxStateOutOfRangeFails();
    void markerFileProcessing();
    void clockWaitsForTheStartToSucceed_data();
    void clockWaitsForTheStartToSucceed();
    void secondCopyOnTheSameDataFolderIsRefused();
    void startWithoutAnyLockIsRefused();
};

namespace {

const QString kUnreachable = QStringLiteral(
    "Velmorıcı veri kaynağına erişemiyor!\r\nLütfen veri kaynağının erişilebilir olduğunu kontrol "
    "ediniz.Programı yeniden başlatmanız gerekebilir !");

} // namespace

// With a data folder stored and no other settings, the start must ask nothing and must not end the
// program. It creates zamanlar.000 (empty) and zamanlar.sil, and writes the ilkbasla.ini marker
// with CRLF line endings. It fills the controls with defaults, leaves the window hidden with both
// timers running, and makes the autostart entry.
void tst_Startup::firstStartCreatesFilesAndShowsDefaults() {
    ProgramFixture f;
    f.storeDataFolder();
    MainWindow& w = f.start();
    // No box was scripted with expect, so the start is held to showing no message box at all.
    VERIFY_PROMPTS(f.prompter);
    // endedWith collects every exit code handed to the endProgram hook, so an empty list means the
    // start did not end the program.
    QVERIFY(f.endedWith.isEmpty());
    QVERIFY(QFile::exists(f.dataFolder() + "zamanlar.000"));
    QVERIFY(QFile::exists(f.dataFolder() + "zamanlar.sil"));
    // The new task file has zero bytes: not even a line break is written.
    QCOMPARE(f.fileBytes("zamanlar.000"), QByteArray());
    QFile marker(f.programFolder() + "/ilkbasla.ini");
    QVERIFY(marker.open(QIODevice::ReadOnly));
    QCOMPARE(marker.readAll(), QByteArray("otomatik=0\r\n"));
    QCOMPARE(child<QCheckBox>(w, "Check1")->checkState(), Qt::Checked);
    QCOMPARE(child<QCheckBox>(w, "Check2")->checkState(), Qt::Checked);
    QCOMPARE(child<QLineEdit>(w, "Text1")->text(), QStringLiteral("750"));
    QCOMPARE(child<QLineEdit>(w, "veriyolu")->text(), f.dataFolder());
    QCOMPARE(child<QLabel>(w, "Label7")->text(), QStringLiteral("Görev kaydı yapılmadı."));
    // The fixture's default clock is 05.12.2026 14:05, the same time settingsLayout passes
    // explicitly, so both labels show that moment.
    QCOMPARE(child<QLabel>(w, "Label3")->text(), QStringLiteral("05.12.2026 ve 14:05"));
    QCOMPARE(child<QLabel>(w, "Label1")->text(), QStringLiteral("05.12.2026 ve 14:05"));
    // Combo1 has 24 entries and Combo2 has 60, with zero-padded two-digit text (item 7 reads
    // "07"). Combo2 starts on the clock's minute, 05.
    QCOMPARE(child<QComboBox>(w, "Combo1")->count(), 24);
    QCOMPARE(child<QComboBox>(w, "Combo2")->count(), 60);
    QCOMPARE(child<QComboBox>(w, "Combo1")->itemText(7), QStringLiteral("07"));
    QCOMPARE(child<QComboBox>(w, "Combo2")->currentText(), QStringLiteral("05"));
    // When no task is past, the program stays hidden and creates no notice window, so
    // startupNotice() gives null.
    QVERIFY(!w.isVisible());
    QVERIFY(w.startupNotice() == nullptr);
    QVERIFY(child<QTimer>(w, "Timer1")->isActive());
    QVERIFY(child<QTimer>(w, "Timer2")->isActive());
    // The normal layout.
    QVERIFY(!child<QGroupBox>(w, "frayarlar")->isEnabled());
    QVERIFY(child<QGroupBox>(w, "frnot")->isEnabled());
    QVERIFY(child<QGroupBox>(w, "frbekleyen")->isEnabled());
    QVERIFY(child<QPushButton>(w, "Command2")->isEnabled());
    // The autostart box shows ticked, and a first start makes the entry it
    // stands for, with the consent stored.
    QFile entry(f.autostartFolder() + "/Velmorıcı.desktop");
    QVERIFY(entry.open(QIODevice::ReadOnly));
    // The entry must name the executable inside the fixture's program folder, the same path the
    // Services get through programPathOf.
    QVERIFY(entry.readAll().contains(f.programFolder().toUtf8() + "/velmorici"));
    // "?" is only a fallback, so a key that was never written fails the compare instead of passing
    // as empty.
    QCOMPARE(f.settings->read("Baslarken", "Onay", "?"), QStringLiteral("1"));
}

void tst_Startup::laterStartsLeaveTheAutostartEntryAlone_data() {
    QTest::addColumn<QString>("consent");
    QTest::newRow("stored 1") << "1";
    QTest::newRow("stored 0") << "0";
}

// For each stored consent, Check2 must follow the stored value and no autostart entry may appear.
void tst_Startup::laterStartsLeaveTheAutostartEntryAlone() {
    QFETCH(QString, consent);
    ProgramFixture f;
    f.storeDataFolder();
    f.settings->write("Baslarken", "Onay", consent);
    MainWindow& w = f.start();
    VERIFY_PROMPTS(f.prompter);
    // "1" ticks the box. "0" here, and "abc" in soundStateSteersIntervalBox, leave it unticked.
    QCOMPARE(child<QCheckBox>(w, "Check2")->checkState(),
             consent == "1" ? Qt::Checked : Qt::Unchecked);
    // Only a first start, with nothing stored, writes the entry.
    QVERIFY(!QFile::exists(f.autostartFolder() + "/Velmorıcı.desktop"));
}

// No data folder is stored and XDG_DATA_HOME points to a path that does not exist yet. The program
// must fall back to <XDG_DATA_HOME>/Velmor/ and create the whole chain, task files included.
void tst_Startup::defaultDataFolderIsMadeForANewUser() {
    ProgramFixture f;
    // A new account: not even the user's data folder exists yet.
    const QString xdgData = f.root() + "/home/.local/share";
    // The variable is set just around start() and removed right after, so later tests in the same
    // process see the normal environment.
    qputenv("XDG_DATA_HOME", xdgData.toUtf8());
    MainWindow& w = f.start();
    qunsetenv("XDG_DATA_HOME");
    VERIFY_PROMPTS(f.prompter);
    QVERIFY(f.endedWith.isEmpty());
    // The folder text keeps its trailing slash, since file names are joined to it by plain
    // concatenation.
    QCOMPARE(child<QLineEdit>(w, "veriyolu")->text(), xdgData + "/Velmor/");
    QVERIFY(QFile::exists(xdgData + "/Velmor/zamanlar.000"));
    QVERIFY(QFile::exists(xdgData + "/Velmor/zamanlar.sil"));
}

// A record is ten characters of date, four of time (HHmm), then the task number. For example,
// "05.12.20261350104" is 13:50 with task 104, and "05.12.202614307" is 14:30 with task 7. The
// separators ".", "/" and "-" are all accepted.
void tst_Startup::listsTasksWithPastMarks() {
    // Now is 05.12.2026 14:05.
    ProgramFixture f;
    f.storeDataFolder();
    f.writeTaskFile({
        "04.12.20262359101", // yesterday: past
        "05.12.20261405102", // this minute: not past
        "05.12.20261404103", // a minute ago: past
        "05.12.20261350104", // an hour earlier, later minute: past
        "05.12.20261500105", // an hour later, earlier minute: not past
        "06.12.20260000106", // tomorrow at midnight: not past
        "07/12/20261200107", // "/" separators
        "08-12-20261200108", // "-" separators
        "05.12.202614307",   // a one-digit task number
    });
    MainWindow& w = f.start();
    VERIFY_PROMPTS(f.prompter);
    // The list is sorted by date and time and always shown with "." separators. Only records
    // strictly before the current minute get the past mark. 13:50 is past even though its minute
    // 50 is later than 05, so the whole time is compared. 14:05 equals now and is not past.
    QCOMPARE(visibleEntries(w),
             QStringList({"04.12.2026 - 23:59 (Geçmiş !)", "05.12.2026 - 13:50 (Geçmiş !)",
                          "05.12.2026 - 14:04 (Geçmiş !)", "05.12.2026 - 14:05",
                          "05.12.2026 - 14:30", "05.12.2026 - 15:00", "06.12.2026 - 00:00",
                          "07.12.2026 - 12:00", "08.12.2026 - 12:00"}));
    // The hidden list keeps one raw record per visible row, in the same order, with "/" and "-"
    // rewritten to ".". The one-digit record sorts by its time, 14:30, between 14:05 and 15:00.
    QCOMPARE(hiddenEntries(w),
             QStringList({"04.12.20262359101", "05.12.20261350104", "05.12.20261404103",
                          "05.12.20261405102", "05.12.202614307", "05.12.20261500105",
                          "06.12.20260000106", "07.12.20261200107", "08.12.20261200108"}));
    QCOMPARE(child<QLabel>(w, "Label7")->text(), QStringLiteral("9 görev kayıtlı."));
    // Loading does not change the file.
    QCOMPARE(f.taskFileLines().size(), 9);
}

void tst_Startup::warnsAboutPastTasksInNoticeWindow() {
    ProgramFixture f;
    f.storeDataFolder();
    // The past task is not the last line: any past task brings the warning.
    f.writeTaskFile({"01.12.20261000201", "09.12.20261000202"});
    // With one past task, start() must bring up a notice window: visible, always on top, shown
    // without taking focus, with the notice-mode controls.
    MainWindow& w = f.start();
    VERIFY_PROMPTS(f.prompter);
    // startupNotice() holds the notice window that was made at start, or null when no task was
    // past.
    ReminderWindow* notice = w.startupNotice();
    QVERIFY(notice);
    QVERIFY(notice->isVisible());
    QVERIFY(notice->noticeMode());
    QCOMPARE(notice->windowTitle(), QStringLiteral("Eski görev(ler) bulundu!"));
    QCOMPARE(child<QPushButton>(notice, "Command1")->text(), QStringLiteral("Tamam"));
    // In notice mode only Command1 is offered; Command2 and Label1 are hidden.
    QVERIFY(!child<QPushButton>(notice, "Command2")->isVisible());
    QVERIFY(!child<QLabel>(notice, "Label1")->isVisible());
    QCOMPARE(child<QLabel>(notice, "Label2")->text(), QStringLiteral("Not Bilgileri"));
    QCOMPARE(child<NoteBox>(notice, "Text1")->toPlainText(),
             QStringLiteral("Velmorıcı programınız sistem tarihinden eski tarihe veya saate ait "
                            "görev(ler) tespit etti.Bu görevleri silmezseniz bilgisayarınız her "
                            "yeniden açılışında veya programınız her yeniden başlatılışında bu "
                            "görevler velmorilir. Bu görevleri kontrol ettikten sonra "
                            "silebilirsiniz."));
    QVERIFY(notice->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(notice->testAttribute(Qt::WA_ShowWithoutActivating));
}

void tst_Startup::noticeWindowClosesOnlyByItsButton() {
    ProgramFixture f;
    f.storeDataFolder();
    f.writeTaskFile({"01.12.20261000201"});
    MainWindow& w = f.start();
    // A QPointer turns null once the window is destroyed, which lets QTRY_VERIFY below wait for it
    // after the click.
    QPointer<ReminderWindow> notice = w.startupNotice();
    QVERIFY(notice);
    const QString countBefore = child<QLabel>(w, "Label7")->text();
    // The close box: a close request that is not the program's own is refused.
    QVERIFY(!notice->close());
    QVERIFY(notice->isVisible());
    // The tooltip changes once the window is active.
    notice->activateWindow();
    QEvent activation(QEvent::ActivationChange);
    // Activation is requested from the platform and may not happen, so the test skips instead of
    // failing. The ActivationChange event is then sent by hand so the tooltip handler runs at
    // once.
    if (!notice->isActiveWindow())
        QSKIP("the platform does not activate windows");
    QCoreApplication::sendEvent(notice, &activation);
    QCOMPARE(child<QPushButton>(notice, "Command1")->toolTip(),
             QStringLiteral("Tamam tuşu onaylamak için :)"));
    QTest::mouseClick(child<QPushButton>(notice, "Command1"), Qt::LeftButton);
    QTRY_VERIFY(notice.isNull());
    // Closing the notice neither removes the past task nor changes the count label, and the file
    // keeps its line.
    QCOMPARE(child<QLabel>(w, "Label7")->text(), countBefore);
    QCOMPARE(f.taskFileLines(), QStringList({"01.12.20261000201"}));
}

void tst_Startup::lineThatIsNoDateEndsTheStart() {
    ProgramFixture f;
    f.storeDataFolder();
    // The second record's first ten characters are no date. A good line before it does not save
    // the start.
    f.writeTaskFile({"06.12.20261000301", "bir not  1000302"});
    // The start shows error 13 in a box with the default title and ends with code 1.
    f.prompter.expect(okBox("Hata no : 13 - Velmorıcı - Tür uyuşmazlığı"), "Velmorıcı",
                      PromptAnswer::Ok);
    f.start();
    VERIFY_PROMPTS(f.prompter);
    QCOMPARE(f.endedWith, QList<int>({1}));
    // The icon may never have been made when the start ends this early, so its absence counts as
    // not shown.
    QVERIFY(!f.window().tray().icon() || !f.window().tray().icon()->isVisible());
}

void tst_Startup::unreachableDataFolderEndsTheStart_data() {
    QTest::addColumn<QString>("folderInRoot");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("critical");
    // A missing parent folder: "path not found".
    QTest::newRow("missing parent") << "gone/deeper/Velmor/"
                                    << "Hata no : 76 - Velmorıcı - Yol bulunamadı" << false;
    // A data folder that is a file: the files cannot be reached.
    QTest::newRow("folder is a file") << "afile/" << kUnreachable << true;
}

void tst_Startup::unreachableDataFolderEndsTheStart() {
    QFETCH(QString, folderInRoot);
    QFETCH(QString, message);
    QFETCH(bool, critical);
    ProgramFixture f;
    // The blocking file is made for both rows; the missing-parent row never reaches it.
    QFile blocker(f.root() + "/afile");
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The folder is written straight into the settings, instead of through storeDataFolder, so it
    // can point anywhere under the root.
    f.settings->write("Baslarken", "datakonum", f.root() + "/" + folderInRoot);
    if (critical)
        f.prompter.expect(okBox(message, QStringLiteral("Önemli HATA"), PromptIcon::Critical),
                          "Önemli HATA", PromptAnswer::Ok);
    else
        f.prompter.expect(okBox(message), "Velmorıcı", PromptAnswer::Ok);
    f.start();
    VERIFY_PROMPTS(f.prompter);
    QCOMPARE(f.endedWith, QList<int>({1}));
}

// A running first copy holds the lock, so a second fixture that shares it must show the "already
// running" box and end with code 0. It must do this before creating its data folder, marker or
// tray icon, and without starting Timer1 or ending the first copy.
void tst_Startup::secondCopyIsRefused() {
    ProgramFixture first;
    first.storeDataFolder();
    first.start();
    QVERIFY(first.endedWith.isEmpty());

    // The second copy shares the first one's lock and has a data folder that
    // must stay untouched.
    ProgramFixture second;
    // The lock path is the first fixture's own, so this copy finds the lock already held.
    second.singleInstance = std::make_unique<SingleInstance>(first.root() + "/velmorici.lock");
    // Services is rebuilt so it names the replaced lock. Its last lambda records each exit code in
    // endedWith, which the checks below read.
    second.services = std::make_unique<Services>(Services{
        second.clock, second.prompter, *second.settings, *second.autostart, second.tones,
        *second.singleInstance, QString(), programPathOf(second.programFolder() + "/velmorici"),
        [] { return true; }, [&second](int code) { second.endedWith.append(code); }});
    // The second copy still gets a data folder of its own; the checks below require it to stay
    // uncreated.
    second.storeDataFolder();
    second.prompter.expect(
        okBox("Velmorıcı programı zaten çalışıyor!", std::nullopt, PromptIcon::Exclamation),
        "Velmorıcı", PromptAnswer::Ok);
    MainWindow& w = second.start();
    VERIFY_PROMPTS(second.prompter);
    // A refused copy ends with 0, while failed starts elsewhere end with 1.
    QCOMPARE(second.endedWith, QList<int>({0}));
    QVERIFY(!QFile::exists(second.dataFolder()));
    QVERIFY(!QFile::exists(second.programFolder() + "/ilkbasla.ini"));
    // Its icon never comes up in the tray.
    QVERIFY(!w.tray().icon()->isVisible());
    QVERIFY(!child<QTimer>(w, "Timer1")->isActive());
    QVERIFY(first.endedWith.isEmpty());
}

void tst_Startup::secondStartShowsTheRunningCopy_data() {
    QTest::addColumn<bool>("trayHost");
    QTest::newRow("with a tray host") << true;
    QTest::newRow("without a tray host") << false;
}

// The main window hidden (or, without a tray, minimised), the user starts
// the program again: after its message the running copy shows its window.
void tst_Startup::secondStartShowsTheRunningCopy() {
    QFETCH(bool, trayHost);
    ProgramFixture first;
    first.trayAvailable = trayHost;
    first.storeDataFolder();
    MainWindow& shown = first.start();
    // Command2 hides the window into the tray, or only minimises it when there is no tray host, as
    // the two checks below expect.
    child<QPushButton>(shown, "Command2")->click();
    QCOMPARE(shown.isVisible(), !trayHost);
    QCOMPARE(shown.isMinimized(), !trayHost);

    ProgramFixture second;
    second.singleInstance = std::make_unique<SingleInstance>(first.root() + "/velmorici.lock");
    second.services = std::make_unique<Services>(Services{
        second.clock, second.prompter, *second.settings, *second.autostart, second.tones,
        *second.singleInstance, QString(), programPathOf(second.programFolder() + "/velmorici"),
        [] { return true; }, [&second](int code) { second.endedWith.append(code); }});
    second.storeDataFolder();
    second.prompter.expect(
        okBox("Velmorıcı programı zaten çalışıyor!", std::nullopt, PromptIcon::Exclamation),
        "Velmorıcı", PromptAnswer::Ok);
    second.start();
    VERIFY_PROMPTS(second.prompter);
    QCOMPARE(second.endedWith, QList<int>({0}));

    // The running copy reacts to the second start only as events are delivered, so the check polls
    // until its window is shown and not minimised.
    QTRY_VERIFY(shown.isVisible() && !shown.isMinimized());
    QVERIFY(first.endedWith.isEmpty());
}

void tst_Startup::settingsLayout_data() {
    QTest::addColumn<QString>("commandLine");
    QTest::addColumn<bool>("settingsMode");
    // Only the exact lowercase word "ayarla" selects settings mode. A different case, an extra
    // word or an empty command line does not.
    QTest::newRow("ayarla") << "ayarla" << true;
    QTest::newRow("Ayarla") << "Ayarla" << false;
    QTest::newRow("ayarla with more") << "ayarla x" << false;
    QTest::newRow("empty") << "" << false;
}

void tst_Startup::settingsLayout() {
    QFETCH(QString, commandLine);
    QFETCH(bool, settingsMode);
    // The fixture takes the clock time and the command line. The time given here is the same as
    // the default.
    ProgramFixture f(QDateTime(QDate(2026, 12, 5), QTime(14, 5)), commandLine);
    f.storeDataFolder();
    MainWindow& w = f.start();
    VERIFY_PROMPTS(f.prompter);
    QCOMPARE(w.settingsMode(), settingsMode);
    QCOMPARE(child<QGroupBox>(w, "frayarlar")->isEnabled(), settingsMode);
    QCOMPARE(child<QGroupBox>(w, "frnot")->isEnabled(), !settingsMode);
    QCOMPARE(child<QGroupBox>(w, "frbekleyen")->isEnabled(), !settingsMode);
    // isVisibleTo(&w) asks whether the label would show if w did, since w itself stays hidden
    // after the start.
    QCOMPARE(child<QLabel>(w, "ayarresmi")->isVisibleTo(&w), settingsMode);
    QCOMPARE(child<QPushButton>(w, "Command2")->isEnabled(), !settingsMode);
}

// In settings mode, an unreachable data folder (which ends a normal start with error 76) shows no
// box and does not end the program. Timer1 runs while Timer2 stays stopped, and the settings
// layout is kept.
void tst_Startup::settingsModeFailureShowsNothingAndStopsRebuild() {
    ProgramFixture f(QDateTime(QDate(2026, 12, 5), QTime(14, 5)), QStringLiteral("ayarla"));
    f.settings->write("Baslarken", "datakonum", f.root() + "/gone/deeper/");
    MainWindow& w = f.start();
    VERIFY_PROMPTS(f.prompter);
    QVERIFY(f.endedWith.isEmpty());
    QVERIFY(child<QTimer>(w, "Timer1")->isActive());
    QVERIFY(!child<QTimer>(w, "Timer2")->isActive());
    QVERIFY(child<QGroupBox>(w, "frayarlar")->isEnabled());
    QVERIFY(!child<QGroupBox>(w, "frnot")->isEnabled());
    QVERIFY(!child<QGroupBox>(w, "frbekleyen")->isEnabled());
    QVERIFY(!child<QPushButton>(w, "Command2")->isEnabled());
}

void tst_Startup::soundStateSteersIntervalBox() {
    ProgramFixture f;
    f.storeDataFolder();
    // Durum "0" unticks Check1. Frekans "2000abc" reaches Text1 verbatim, without parsing. Onay
    // "abc" unticks Check2 without any error.
    f.settings->write("Ses Ayarı", "Durum", "0");
    f.settings->write("Ses Ayarı", "Frekans", "2000abc");
    f.settings->write("Baslarken", "Onay", "abc");
    MainWindow& w = f.start();
    auto* text1 = child<QLineEdit>(w, "Text1");
    VERIFY_PROMPTS(f.prompter);
    QCOMPARE(child<QCheckBox>(w, "Check1")->checkState(), Qt::Unchecked);
    // The frame itself takes no input outside settings mode; the boxes' own
    // state is what the sound box steers.
    QVERIFY(text1->testAttribute(Qt::WA_ForceDisabled));
    QVERIFY(child<QLabel>(w, "Label8")->testAttribute(Qt::WA_ForceDisabled));
    QCOMPARE(text1->text(), QStringLiteral("2000abc"));
    QCOMPARE(child<QCheckBox>(w, "Check2")->checkState(), Qt::Unchecked);
    // Ticking it from code raises its handler.
    child<QCheckBox>(w, "Check1")->setCheckState(Qt::Checked);
    QVERIFY(!text1->testAttribute(Qt::WA_ForceDisabled));
    QVERIFY(!child<QLabel>(w, "Label8")->testAttribute(Qt::WA_ForceDisabled));
}

void tst_Startup::checkBoxStateOutOfRangeFails() {
    ProgramFixture f;
    f.storeDataFolder();
    // Qt's check states are 0 to 2, so "3" is out of range. The start shows error 380 and ends
    // with code 1.
    f.settings->write("Ses Ayarı", "Durum", "3");
    f.prompter.expect(okBox("Hata no : 380 - Velmorıcı - Geçersiz özellik değeri"), "Velmorıcı",
                      PromptAnswer::Ok);
    f.start();
    VERIFY_PROMPTS(f.prompter);
    QCOMPARE(f.endedWith, QList<int>({1}));
}

void tst_Startup::markerFileProcessing() {
    ProgramFixture f;
    f.storeDataFolder();
    // The stored consent is "0" and the marker says otomatik=1. Processing the marker must delete
    // it, store "1" and write the autostart entry with the program path quoted in Exec.
    f.settings->write("Baslarken", "Onay", "0");
    QFile marker(f.programFolder() + "/ilkbasla.ini");
    QVERIFY(marker.open(QIODevice::WriteOnly));
    marker.write("otomatik=1\r\n");
    marker.close();
    MainWindow& w = f.start();
    VERIFY_PROMPTS(f.prompter);
    QVERIFY(!QFile::exists(marker.fileName()));
    QCOMPARE(f.settings->autostartConsent(), QStringLiteral("1"));
    QFile entry(f.autostartFolder() + "/Velmorıcı.desktop");
    QVERIFY(entry.open(QIODevice::ReadOnly));
    QVERIFY(
        entry.readAll().contains("Exec=\"" + (f.programFolder() + "/velmorici").toUtf8() + "\""));
    // The box shows the setting as it was read before the marker.
    QCOMPARE(child<QCheckBox>(w, "Check2")->checkState(), Qt::Unchecked);
}

void tst_Startup::clockWaitsForTheStartToSucceed_data() {
    QTest::addColumn<QString>("soundState");
    QTest::addColumn<QString>("badLine");
    QTest::addColumn<QString>("message");
    QTest::newRow("damaged line") << "1"
                                  << "bir not  1000302"
                                  << "Hata no : 13 - Velmorıcı - Tür uyuşmazlığı";
    // This row has no extra line, so only the out-of-range Durum "3" fails the start. The
    // damaged-line row keeps a valid state of "1".
    QTest::newRow("bad setting") << "3" << QString()
                                 << "Hata no : 380 - Velmorıcı - Geçersiz özellik değeri";
}

void tst_Startup::clockWaitsForTheStartToSucceed() {
    QFETCH(QString, soundState);
    QFETCH(QString, badLine);
    QFETCH(QString, message);
    ProgramFixture f;
    f.storeDataFolder();
    f.settings->write("Ses Ayarı", "Durum", soundState);
    // The first record is due exactly at the clock's minute (14:05, task 301) and has a note. A
    // tick during the box would therefore act on it.
    QStringList lines{"05.12.20261405301"};
    if (!badLine.isEmpty())
        lines << badLine;
    f.writeTaskFile(lines);
    f.writeNote("301", "zamanı geldi");
    // While the start-up's box waits, neither tick may run: a task due in
    // that minute would be raised and its record taken out of the file,
    // and OK then ends the program.
    bool ticking = true;
    // whileAsking runs while the scripted box is being answered, and records whether either timer
    // was active at that moment.
    f.prompter.whileAsking = [&f, &ticking] {
        ticking = child<QTimer>(f.window(), "Timer1")->isActive() ||
                  child<QTimer>(f.window(), "Timer2")->isActive();
    };
    f.prompter.expect(okBox(message), "Velmorıcı", PromptAnswer::Ok);
    f.start();
    VERIFY_PROMPTS(f.prompter);
    QVERIFY(!ticking);
    QCOMPARE(f.endedWith, QList<int>({1}));
    // The whole file, the damaged line included, is left exactly as it was written.
    QCOMPARE(f.taskFileLines(), lines);
    QVERIFY(!child<QTimer>(f.window(), "Timer1")->isActive());
}

// The second fixture has its own per-user lock but the first one's data folder, so it is refused
// through the lock in the data folder. The first copy's task file must stay byte-identical.
void tst_Startup::secondCopyOnTheSameDataFolderIsRefused() {
    ProgramFixture first;
    first.storeDataFolder();
    first.writeTaskFile({"06.12.20261000301"});
    first.start();
    QVERIFY(first.endedWith.isEmpty());
    const QByteArray taskFile = first.fileBytes("zamanlar.000");

    // A copy with a per-user lock of its own (another runtime folder) but
    // the same data folder.
    ProgramFixture second;
    // The folder is written directly, because storeDataFolder would point the second copy at its
    // own folder.
    second.settings->write("Baslarken", "datakonum", first.dataFolder());
    second.prompter.expect(
        okBox("Velmorıcı programı zaten çalışıyor!", std::nullopt, PromptIcon::Exclamation),
        "Velmorıcı", PromptAnswer::Ok);
    MainWindow& w = second.start();
    VERIFY_PROMPTS(second.prompter);
    QCOMPARE(second.endedWith, QList<int>({0}));
    QVERIFY(!QFile::exists(second.programFolder() + "/ilkbasla.ini"));
    QVERIFY(!w.tray().icon() || !w.tray().icon()->isVisible());
    QVERIFY(!child<QTimer>(w, "Timer1")->isActive());
    QCOMPARE(first.fileBytes("zamanlar.000"), taskFile);
    QVERIFY(first.endedWith.isEmpty());

    // Once the first is gone, the folder is free again.
    first.main.reset();
    first.singleInstance.reset();
    ProgramFixture third;
    third.settings->write("Baslarken", "datakonum", first.dataFolder());
    third.start();
    VERIFY_PROMPTS(third.prompter);
    QVERIFY(third.endedWith.isEmpty());
}

void tst_Startup::startWithoutAnyLockIsRefused() {
    ProgramFixture f;
    // No per-user lock (its folder is missing) and no lock inside the data
    // folder (its name is taken by a folder).
    f.singleInstance = std::make_unique<SingleInstance>(f.root() + "/gone/velmorici.lock");
    f.services = std::make_unique<Services>(
        Services{f.clock, f.prompter, *f.settings, *f.autostart, f.tones, *f.singleInstance,
                 QString(), programPathOf(f.programFolder() + "/velmorici"), [] { return true; },
                 [&f](int code) { f.endedWith.append(code); }});
    f.storeDataFolder();
    // dataFolder() ends in "/", so this directory sits inside the data folder and takes the name
    // the folder lock needs.
    QVERIFY(QDir().mkpath(f.dataFolder() + ".velmorici.lock"));
    f.prompter.expect(okBox("Velmorıcı kilit dosyası oluşturamadı!\r\n"
                            "İki kopya aynı görevleri bozmasın diye program başlatılmıyor. "
                            "Lütfen veri klasörünün yazılabilir olduğunu kontrol ediniz.",
                            QStringLiteral("Önemli HATA"), PromptIcon::Critical),
                      "Önemli HATA", PromptAnswer::Ok);
    MainWindow& w = f.start();
    VERIFY_PROMPTS(f.prompter);
    // Failing to take any lock is a failed start, so it ends with code 1 rather than the 0 a
    // refused copy gets, and Timer1 never starts.
    QCOMPARE(f.endedWith, QList<int>({1}));
    QVERIFY(!child<QTimer>(w, "Timer1")->isActive());
}

QTEST_MAIN(tst_Startup)
#include "tst_startup.moc"
