// A data folder that fills up, turns read-only or vanishes while the program
// runs. Saving and rescheduling say so in their boxes, deleting and raising
// go on without a word, the task file stays whole, nothing saved is lost,
// and a folder that is gone ends the program after its messages without
// leaving stray files anywhere.
//
// The full and read-only folders are small memory file systems mounted for
// the test; where mounting is not permitted those cases are skipped.
#include "core/store/taskprompts.h"
#include "findchild.h"
#include "fixture.h"
#include "treesnapshot.h"
#include "ui/common/monthcalendar.h"
#include "ui/common/notebox.h"
#include "ui/mainwindow/composerpanel.h"
#include "ui/mainwindow/pendingtaskspanel.h"
#include "ui/reminders/reminderclock.h"
#include "ui/reminders/reminderwindow.h"
#include "ui/reminders/reschedulewindow.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTest>

class tst_DataFolderFaults : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void saveOnFullDisk_data();
    void saveOnFullDisk();
    void deleteOnFullDisk();
    void raiseOnFullDisk();
    void rescheduleOnFullDisk();
    void readOnlyFolder();
    void deletedFolder();
    void unmountedFolder();
};

namespace {

// The rebuild's box for a data folder it cannot reach, before the program ends.
void expectUnreachableDataBox(ScriptedPrompter& prompter) {
    prompter.expect(okBox("Veri kaynağına erişilemiyor!\r\nLütfen veri kaynağının erişilebilir "
                          "olduğunu kontrol ediniz.Programı yeniden başlatmanız gerekebilir !",
                          QString("Önemli HATA"), PromptIcon::Critical),
                    "Önemli HATA", PromptAnswer::Ok);
}

QDateTime now() {
    return QDateTime(QDate(2026, 12, 5), QTime(14, 5, 20));
}

bool run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// A 64 KiB memory file system as the data folder, unmounted when the test
// ends (before the fixture removes its folder).
class SmallDisk {
public:
    explicit SmallDisk(const QString& folder) : folder_(QDir::cleanPath(folder)) {
        QDir().mkpath(folder_);
        mounted_ = run("mount", {"-t", "tmpfs", "-o", "size=64k", "tmpfs", folder_});
    }
    ~SmallDisk() {
        if (mounted_)
            run("umount", {"-l", folder_});
    }
    bool mounted() const { return mounted_; }
    bool makeReadOnly() { return run("mount", {"-o", "remount,ro", folder_}); }
    // Detached at once, as a stick pulled out: the program's lock keeps the
    // file system busy, so it cannot be unmounted cleanly meanwhile.
    bool unmount() {
        mounted_ = !run("umount", {"-l", folder_});
        return !mounted_;
    }
    // Fills the disk to its last byte; keepFree bytes are then given back.
    void fill(qint64 keepFree = 0) {
        QFile filler(folder_ + "/dolgu");
        filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
        const QByteArray block(4096, 'd');
        while (filler.write(block) == block.size()) {
        }
        filler.close();
        if (keepFree > 0)
            filler.resize(filler.size() / 4096 * 4096 - keepFree);
    }

private:
    QString folder_;
    bool mounted_ = false;
};

#define SMALL_DISK(name, fixture)                                                                  \
    SmallDisk name((fixture).dataFolder());                                                        \
    if (!name.mounted())                                                                           \
        QSKIP("mounting a small memory file system is not permitted here (needs root)");

RescheduleWindow* openForm2() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<RescheduleWindow*>(w); f && f->isVisible())
            return f;
    return nullptr;
}

Prompt rescheduleFailed(const QString& codeAndDescription,
                        const QString& what = QStringLiteral("görevin notu")) {
    return okBox(QStringLiteral("Değişiklik kaydedilemedi: ") + what +
                     QStringLiteral(" yazılamadı!\r\nHata no : ") + codeAndDescription +
                     QStringLiteral("\r\nGörev bu pencerede bekliyor. Veri kaynağını kontrol "
                                    "edip değişikliği yeniden onaylayabilirsiniz."),
                 std::nullopt, PromptIcon::Critical);
}

// Composes a note for tomorrow at 09:30; the save's confirmation is to be
// answered with OK.
void saveNote(ProgramFixture& f, MainWindow& w, const QString& note) {
    child<MonthCalendar>(w, "goster1")->setSelectedDate(now().date().addDays(1));
    child<QComboBox>(w, "Combo1")->setCurrentIndex(9);
    child<QComboBox>(w, "Combo2")->setCurrentIndex(30);
    child<NoteBox>(w, "Rich1")->setNoteText(note);
    f.prompter.expect(question("Emin misiniz ?", QString("Görevlere Ekle"), PromptButtons::OkCancel,
                               PromptIcon::Information, std::nullopt),
                      "Görevlere Ekle", PromptAnswer::Ok);
}

QStringList dataFiles(const ProgramFixture& f) {
    return QDir(f.dataFolder()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

void tst_DataFolderFaults::cleanup() {
    closeReminderWindows();
}

void tst_DataFolderFaults::saveOnFullDisk_data() {
    QTest::addColumn<bool>("noteFits");
    QTest::newRow("note file cannot be written") << false;
    QTest::newRow("task file cannot be written") << true;
}

void tst_DataFolderFaults::saveOnFullDisk() {
    QFETCH(bool, noteFits);
    ProgramFixture f(now());
    f.storeDataFolder();
    SMALL_DISK(disk, f);
    // A task file that fills its page to the last byte: one more record needs
    // a page of its own.
    QStringList records;
    for (int i = 0; i < 4; ++i)
        records << QStringLiteral("07.12.20261000%1").arg(100 + i);
    for (int i = 0; i < 201; ++i)
        records << QStringLiteral("07.12.20261000%1").arg(1000 + i);
    f.writeTaskFile(records);
    QCOMPARE(f.fileBytes("zamanlar.000").size(), 4096);
    MainWindow& w = f.start();
    VERIFY_PROMPTS(f.prompter);
    const QByteArray before = f.fileBytes("zamanlar.000");
    disk.fill(noteFits ? 4096 : 0);
    const QStringList filesBefore = dataFiles(f);

    saveNote(f, w, "dolu diske not");
    const SaveStep step = noteFits ? SaveStep::TaskFile : SaveStep::NoteFile;
    f.prompter.expect(saveFailurePrompt(step, makeFailure(FailureCode::DiskFull), f.dataFolder()),
                      "Kayıt yapılamadı", PromptAnswer::Ok);
    child<QPushButton>(w, "kaydet1")->click();
    VERIFY_PROMPTS(f.prompter);
    QCOMPARE(f.fileBytes("zamanlar.000"), before);
    QCOMPARE(w.tasks().count(), records.size());
    QCOMPARE(child<NoteBox>(w, "Rich1")->noteText(), QStringLiteral("dolu diske not"));
    // Neither a note without its record nor a half-written file is left.
    QCOMPARE(dataFiles(f), filesBefore);
}

void tst_DataFolderFaults::deleteOnFullDisk() {
    ProgramFixture f(now());
    f.storeDataFolder();
    SMALL_DISK(disk, f);
    f.writeTaskFile({"06.12.20261000201", "07.12.20261000202"});
    f.writeNote("201", "birinci");
    f.writeNote("202", "ikinci");
    MainWindow& w = f.start();
    const QByteArray before = f.fileBytes("zamanlar.000");
    disk.fill();

    w.selectTask(0);
    f.prompter.expect(question("06.12.2026 - 10:00 silinecek eminmisiniz?", QString("Görev Sil"),
                               PromptButtons::YesNo, PromptIcon::Information, PromptAnswer::No),
                      "Görev Sil", PromptAnswer::Yes);
    child<QPushButton>(w, "sil1")->click();
    VERIFY_PROMPTS(f.prompter);
    // The lists show it gone, but the file could not be rewritten: the task
    // is still saved, and so is its note.
    QCOMPARE(w.tasks().count(), 1);
    QCOMPARE(f.fileBytes("zamanlar.000"), before);
    QCOMPARE(f.fileBytes("201"), QByteArray("birinci\r\n"));
    // The next rebuild brings it back whole.
    w.reminderClock().rebuildLists();
    QCOMPARE(w.tasks().count(), 2);
    w.selectTask(0);
    QCOMPARE(child<NoteBox>(w, "Rich1")->noteText(), QStringLiteral("birinci"));
    VERIFY_PROMPTS(f.prompter);
}

void tst_DataFolderFaults::raiseOnFullDisk() {
    ProgramFixture f(now());
    f.storeDataFolder();
    SMALL_DISK(disk, f);
    f.writeTaskFile({"05.12.20261406301", "07.12.20261000202"});
    f.writeNote("301", "zamanı geldi");
    MainWindow& w = f.start();
    const QByteArray before = f.fileBytes("zamanlar.000");
    disk.fill();
    f.clock.set(QDateTime(now().date(), QTime(14, 6, 5)));
    // The reminder comes up; that its record stays in the file is said once.
    f.prompter.expect(raisedRecordKeptPrompt(makeFailure(FailureCode::DiskFull), f.dataFolder()),
                      "Kayıt silinemedi", PromptAnswer::Ok);
    w.reminderClock().checkDueTasks();
    VERIFY_PROMPTS(f.prompter);
    QCOMPARE(openReminders().size(), 1);
    QCOMPARE(child<NoteBox>(openReminders().first(), "Text1")->noteText(),
             QStringLiteral("zamanı geldi"));
    QCOMPARE(f.fileBytes("zamanlar.000"), before);

    // The rebuilds list the record again, but the task is not raised again
    // in its minute, nor is the failure said again.
    for (int second : {20, 35, 50}) {
        w.reminderClock().rebuildLists();
        QVERIFY(hiddenEntries(w).contains("05.12.20261406301"));
        f.clock.set(QDateTime(now().date(), QTime(14, 6, second)));
        w.reminderClock().checkDueTasks();
    }
    VERIFY_PROMPTS(f.prompter);
    QCOMPARE(openReminders().size(), 1);
    QVERIFY(f.endedWith.isEmpty());
}

void tst_DataFolderFaults::rescheduleOnFullDisk() {
    ProgramFixture f(now());
    f.storeDataFolder();
    SMALL_DISK(disk, f);
    f.writeTaskFile({"05.12.20261406301", "07.12.20261000202"});
    f.writeNote("301", "zamanı geldi");
    MainWindow& w = f.start();
    f.clock.set(QDateTime(now().date(), QTime(14, 6, 5)));
    w.reminderClock().checkDueTasks();
    QCOMPARE(openReminders().size(), 1);
    const QByteArray afterRaise = f.fileBytes("zamanlar.000");
    QCOMPARE(afterRaise, QByteArray("07.12.20261000202\r\n"));
    child<QPushButton>(openReminders().first(), "Command2")->click();
    RescheduleWindow* form = openForm2();
    QVERIFY(form);
    disk.fill();
    child<NoteBox>(form, "Rich2")->setNoteText("yeni not çok uzun " + QString(3000, 'n'));
    f.prompter.expect(pastMomentQuestion("05.12.2026 ve 14:06"), "Emin misiniz?",
                      PromptAnswer::Yes);
    f.prompter.expect(rescheduleFailed("61 - Disk dolu"), "Velmorıcı", PromptAnswer::Ok);
    QVERIFY(!form->confirmChange());
    VERIFY_PROMPTS(f.prompter);
    QVERIFY(form->isVisible());
    QCOMPARE(f.fileBytes("zamanlar.000"), afterRaise);
    QCOMPARE(f.fileBytes("301"), QByteArray("zamanı geldi\r\n").replace("ı", "\xfd"));
}

void tst_DataFolderFaults::readOnlyFolder() {
    ProgramFixture f(now());
    f.storeDataFolder();
    SMALL_DISK(disk, f);
    f.writeTaskFile({"05.12.20261406301", "06.12.20261000201", "07.12.20261000202"});
    f.writeNote("201", "birinci");
    f.writeNote("202", "ikinci");
    f.writeNote("301", "zamanı geldi");
    MainWindow& w = f.start();
    const QByteArray before = f.fileBytes("zamanlar.000");
    QVERIFY(disk.makeReadOnly());
    const TreeSnapshot files = snapshotTree(f.dataFolder());

    // Saving says so.
    saveNote(f, w, "salt okunur");
    f.prompter.expect(saveFailurePrompt(SaveStep::NoteFile, makeFailure(FailureCode::AccessError),
                                        f.dataFolder()),
                      "Kayıt yapılamadı", PromptAnswer::Ok);
    child<QPushButton>(w, "kaydet1")->click();
    VERIFY_PROMPTS(f.prompter);

    // Deleting goes on without a word.
    w.selectTask(1);
    f.prompter.expect(question("06.12.2026 - 10:00 silinecek eminmisiniz?", QString("Görev Sil"),
                               PromptButtons::YesNo, PromptIcon::Information, PromptAnswer::No),
                      "Görev Sil", PromptAnswer::Yes);
    child<QPushButton>(w, "sil1")->click();
    VERIFY_PROMPTS(f.prompter);

    // Raising says once that the record stays; rescheduling says so.
    f.clock.set(QDateTime(now().date(), QTime(14, 6, 5)));
    f.prompter.expect(raisedRecordKeptPrompt(makeFailure(FailureCode::AccessError), f.dataFolder()),
                      "Kayıt silinemedi", PromptAnswer::Ok);
    w.reminderClock().checkDueTasks();
    QCOMPARE(openReminders().size(), 1);
    QCOMPARE(child<NoteBox>(openReminders().first(), "Text1")->noteText(),
             QStringLiteral("zamanı geldi"));
    child<QPushButton>(openReminders().first(), "Command2")->click();
    RescheduleWindow* form = openForm2();
    QVERIFY(form);
    // The note is left as shown, so the task file is the first write.
    f.prompter.expect(pastMomentQuestion("05.12.2026 ve 14:06"), "Emin misiniz?",
                      PromptAnswer::Yes);
    f.prompter.expect(rescheduleFailed("75 - Yol/Dosya erişim hatası", "görev dosyası"),
                      "Velmorıcı", PromptAnswer::Ok);
    QVERIFY(!form->confirmChange());
    VERIFY_PROMPTS(f.prompter);

    QCOMPARE(f.fileBytes("zamanlar.000"), before);
    QCOMPARE(snapshotTree(f.dataFolder()), files);
    QVERIFY(f.endedWith.isEmpty());
}

void tst_DataFolderFaults::deletedFolder() {
    ProgramFixture f(now());
    f.storeDataFolder();
    f.writeTaskFile({"05.12.20261406301", "07.12.20261000202"});
    f.writeNote("301", "zamanı geldi");
    MainWindow& w = f.start();
    QVERIFY(QDir(f.dataFolder()).removeRecursively());
    const TreeSnapshot before = snapshotTree(f.root());

    // The due task still comes up, with the note it can no longer read.
    f.clock.set(QDateTime(now().date(), QTime(14, 6, 5)));
    f.prompter.expect(
        raisedRecordKeptPrompt(makeFailure(FailureCode::PathNotFound), f.dataFolder()),
        "Kayıt silinemedi", PromptAnswer::Ok);
    w.reminderClock().checkDueTasks();
    QCOMPARE(openReminders().size(), 1);
    QCOMPARE(child<NoteBox>(openReminders().first(), "Text1")->noteText(),
             ReminderClock::unreadableNoteText());
    child<QPushButton>(openReminders().first(), "Command1")->click();

    f.prompter.expect(okBox("Hata no : 76 - Velmorıcı - Yol bulunamadı"), "Velmorıcı",
                      PromptAnswer::Ok);
    expectUnreachableDataBox(f.prompter);
    w.reminderClock().rebuildLists();
    VERIFY_PROMPTS(f.prompter);
    QCOMPARE(f.endedWith, QList<int>({1}));
    QCOMPARE(changedOutside(before, snapshotTree(f.root()), {}), QStringList());
}

void tst_DataFolderFaults::unmountedFolder() {
    ProgramFixture f(now());
    f.storeDataFolder();
    SMALL_DISK(disk, f);
    f.writeTaskFile({"07.12.20261000202"});
    f.writeNote("202", "ikinci");
    MainWindow& w = f.start();
    QVERIFY(disk.unmount());
    const TreeSnapshot before = snapshotTree(f.root());

    f.prompter.expect(okBox("Hata no : 53 - Velmorıcı - Dosya bulunamadı"), "Velmorıcı",
                      PromptAnswer::Ok);
    expectUnreachableDataBox(f.prompter);
    w.reminderClock().rebuildLists();
    VERIFY_PROMPTS(f.prompter);
    QCOMPARE(f.endedWith, QList<int>({1}));
    // Nothing was made in the empty folder the file system left behind.
    QCOMPARE(changedOutside(before, snapshotTree(f.root()), {}), QStringList());
}

QTEST_MAIN(tst_DataFolderFaults)
#include "tst_datafolderfaults.moc"
