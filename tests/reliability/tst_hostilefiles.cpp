// Damaged and hostile task files: every kind of broken line through the
// start, the list rebuild, the due check, the reminder window's buttons,
// rescheduling and deletion from the list. Nothing may crash or hang, every
// line is listed or reported, and no file outside the data folder is read,
// written or removed, whatever a task number looks like.
#include "core/store/taskrecord.h"
#include "findchild.h"
#include "fixture.h"
#include "treesnapshot.h"
#include "ui/common/notebox.h"
#include "ui/mainwindow/pendingtaskspanel.h"
#include "ui/reminders/reminderclock.h"
#include "ui/reminders/reminderwindow.h"
#include "ui/reminders/reschedulewindow.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

class tst_HostileFiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void startWithHostileLine_data();
    void startWithHostileLine();
    void rebuildDueCheckAndDeletionOverHostileFile();
    void rebuildOfManyLinesThatAreNoDateShowsOneBox();
    void startWithManyLines();
    void startStopsAtFirstOfManyBadLines();
};

Q_DECLARE_METATYPE(QByteArray)

namespace {

const QString kTypeMismatch = QStringLiteral("Hata no : 13 - Velmorıcı - Tür uyuşmazlığı");
const QByteArray kDecoy("DECOY content that must never be shown, changed or removed");

QDateTime now() {
    return QDateTime(QDate(2026, 12, 5), QTime(14, 5, 20));
}

struct HostileLine {
    const char* name;
    QByteArray bytes;
    // Empty when the line is no date: the start stops at it.
    QString display;
    QString record;
};

QByteArray allBytesButLineFeed() {
    QByteArray bytes;
    for (int b = 0; b < 256; ++b)
        if (b != '\n')
            bytes.append(char(b));
    return bytes;
}

QList<HostileLine> hostileLines() {
    const QByteArray nul("\0", 1);
    return {
        {"empty", "", {}, {}},
        {"blanks", "          ", {}, {}},
        {"short", "05.12", {}, {}},
        {"date only", "06.12.2026", "06.12.2026 - :", "06.12.2026"},
        {"1 MB after a record", "06.12.20261430" + QByteArray(1 << 20, '7'), "06.12.2026 - 14:30",
         "06.12.2026143077777777"},
        {"1 MB junk", QByteArray(1 << 20, 'x'), {}, {}},
        {"binary", allBytesButLineFeed(), {}, {}},
        {"NUL in the date", "06.12" + nul + "0261430815", {}, {}},
        {"NUL in the number", "06.12.20261430" + nul + nul + "81", "06.12.2026 - 14:30",
         "06.12.20261430" + QString(QChar(0)) + QChar(0) + "81"},
        {"bare CR", "06.12.20261430815\r07.12.20261430816", "06.12.2026 - 14:30",
         "06.12.20261430815\r07.1"},
        {"31 February", "31.02.20261430815", {}, {}},
        {"day and month zero", "00.00.00001430815", {}, {}},
        {"all nines", "99.99.99991430815", {}, {}},
        {"year 1", "01.01.00011430815", {}, {}},
        {"year 100", "01.01.01001430815", "01.01.0100 - 14:30 (Geçmiş !)", "01.01.01001430815"},
        {"year 9999", "31.12.99992359815", "31.12.9999 - 23:59", "31.12.99992359815"},
        {"letters in the number", "06.12.20261430abc", "06.12.2026 - 14:30", "06.12.20261430abc"},
        {"minus sign", "06.12.20261430-5", "06.12.2026 - 14:30", "06.12.20261430-5"},
        {"plus sign", "06.12.20261430+5", "06.12.2026 - 14:30", "06.12.20261430+5"},
        {"nine digits", "06.12.20261430123456789", "06.12.2026 - 14:30", "06.12.2026143012345678"},
        {"parent folder", "06.12.20261430../x", "06.12.2026 - 14:30", "06.12.20261430../x"},
        {"absolute path", "06.12.20261430/etc/passwd", "06.12.2026 - 14:30",
         "06.12.20261430/etc/pas"},
        {"parent with backslash", "06.12.20261430..\\x", "06.12.2026 - 14:30",
         "06.12.20261430..\\x"},
        {"letters in the time", "06.12.2026ab:c815", "06.12.2026 - ab::c", "06.12.2026ab:c815"},
    };
}

// Decoys beside the data folder, where task numbers that look like paths
// would lead.
void plantDecoys(ProgramFixture& f) {
    plantFile(f.root() + "/x", kDecoy);
    plantFile(f.root() + "/etc/passwd", kDecoy);
    plantFile(f.root() + "/etc/pas", kDecoy);
    plantFile(f.root() + "/data/etc/pas", kDecoy);
}

void writeRawTaskFile(ProgramFixture& f, const QByteArray& content) {
    plantFile(f.dataFolder() + "zamanlar.000", content);
}

// No window of the program shows what a decoy holds.
bool anyWindowShowsDecoy(MainWindow& w) {
    if (child<NoteBox>(w, "Rich1")->noteText().contains(QString::fromLatin1(kDecoy)))
        return true;
    for (ReminderWindow* n : openReminders())
        if (child<NoteBox>(n, "Text1")->noteText().contains(QString::fromLatin1(kDecoy)))
            return true;
    return false;
}

// The data folder holds only the program's own files and notes named by
// plain numbers.
QStringList strangeDataFiles(const ProgramFixture& f) {
    QStringList strange;
    for (const QString& name :
         QDir(f.dataFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        // zamanlar.bek holds the tasks whose windows are still open.
        if (name == "zamanlar.000" || name == "zamanlar.sil" || name == "zamanla.001" ||
            name == "zamanlar.bek" || name == ".velmorici.lock" || name == "etc")
            continue;
        bool digits = !name.isEmpty() && name.size() <= 8;
        for (QChar c : name)
            digits = digits && c.isDigit();
        if (!digits)
            strange << name;
    }
    return strange;
}

} // namespace

void tst_HostileFiles::cleanup() {
    closeReminderWindows();
}

void tst_HostileFiles::startWithHostileLine_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("record");
    for (const HostileLine& l : hostileLines())
        QTest::newRow(l.name) << l.bytes << l.display << l.record;
}

void tst_HostileFiles::startWithHostileLine() {
    QFETCH(QByteArray, line);
    QFETCH(QString, display);
    QFETCH(QString, record);
    ProgramFixture f(now());
    f.storeDataFolder();
    plantDecoys(f);
    // A good task before the line: the start reads on to the damaged one.
    writeRawTaskFile(f, "07.12.20261000201\r\n" + line + "\r\n");
    // Not a first start, which would make the autostart entry.
    f.settings->write("Baslarken", "Onay", "1");
    const TreeSnapshot before = snapshotTree(f.root());
    if (display.isEmpty())
        f.prompter.expect(okBox(kTypeMismatch), "Velmorıcı", PromptAnswer::Ok);
    MainWindow& w = f.start();
    VERIFY_PROMPTS(f.prompter);
    if (display.isEmpty()) {
        QCOMPARE(f.endedWith, QList<int>({1}));
    } else {
        QVERIFY(f.endedWith.isEmpty());
        QCOMPARE(w.tasks().count(), 2);
        QVERIFY(visibleEntries(w).contains(display));
        QVERIFY(hiddenEntries(w).contains(record));
    }
    // The start writes its marker file in the program folder and may make
    // the two fixed files; nothing else.
    QCOMPARE(changedOutside(before, snapshotTree(f.root()),
                            {"data/", "program/", "velmorici.lock", "velmorici.socket"}),
             QStringList());
    QCOMPARE(f.fileBytes("zamanlar.000"), "07.12.20261000201\r\n" + line + "\r\n");
}

void tst_HostileFiles::rebuildDueCheckAndDeletionOverHostileFile() {
    ProgramFixture f(now());
    f.storeDataFolder();
    plantDecoys(f);
    f.writeTaskFile({});
    MainWindow& w = f.start();
    QVERIFY(f.endedWith.isEmpty());

    // Every hostile line, and the path-like ones once more as due now.
    QByteArray content;
    int lineCount = 0;
    for (const HostileLine& l : hostileLines()) {
        content += l.bytes + "\r\n";
        ++lineCount;
        if (l.bytes.startsWith("06.12.20261430") && l.bytes.size() < 40) {
            content += "05.12.20261406" + l.bytes.mid(14) + "\r\n";
            ++lineCount;
        }
    }
    // The bare CR line is one line to the readers.
    writeRawTaskFile(f, content);
    // Not a first start, which would make the autostart entry.
    f.settings->write("Baslarken", "Onay", "1");
    const TreeSnapshot before = snapshotTree(f.root());

    f.prompter.expect(okBox(kTypeMismatch), "Velmorıcı", PromptAnswer::Ok);
    w.reminderClock().rebuildLists();
    VERIFY_PROMPTS(f.prompter);
    QVERIFY(f.endedWith.isEmpty());
    QCOMPARE(w.tasks().count(), lineCount);
    QCOMPARE(child<QListView>(w, "List1")->model()->rowCount(),
             child<QListView>(w, "List2")->model()->rowCount());

    // The due minute comes: every due record is raised over the ticks of the
    // minute, none of their notes can be read.
    const int dueCount =
        int(hiddenEntries(w).filter(QRegularExpression("^05\\.12\\.20261406")).size());
    QVERIFY(dueCount >= 8);
    for (int second = 0; second < 60; second += 10) {
        f.clock.set(QDateTime(QDate(2026, 12, 5), QTime(14, 6, second)));
        w.reminderClock().checkDueTasks();
    }
    QList<ReminderWindow*> reminders = openReminders();
    QCOMPARE(reminders.size(), dueCount);
    QCOMPARE(w.tasks().count(), lineCount - dueCount);
    for (ReminderWindow* n : reminders)
        QCOMPARE(child<NoteBox>(n, "Text1")->noteText(), ReminderClock::unreadableNoteText());
    QVERIFY(!anyWindowShowsDecoy(w));

    // Half are deleted from their window, the other half handed to
    // rescheduling; a number that names no plain note cannot be written back.
    for (int i = 0; i < reminders.size(); ++i) {
        if (i % 2 == 0) {
            child<QPushButton>(reminders[i], "Command1")->click();
            continue;
        }
        const QString number = child<QLabel>(reminders[i], "Label1")->text().mid(14, 8).trimmed();
        const QList<RescheduleWindow*> formsBefore = openRescheduleWindows();
        child<QPushButton>(reminders[i], "Command2")->click();
        QList<RescheduleWindow*> forms = openRescheduleWindows();
        for (RescheduleWindow* old : formsBefore)
            forms.removeAll(old);
        QCOMPARE(forms.size(), 1);
        RescheduleWindow* form = forms.first();
        QCOMPARE(child<QLabel>(form, "Label2")->text(), number);
        // Put back on the current minute: the question comes first.
        const QString time = child<QLabel>(form, "Label9")->text();
        f.prompter.expect(pastMomentQuestion(child<QLabel>(form, "Label8")->text() + " ve " +
                                             time.left(2) + ":" + time.mid(2)),
                          "Emin misiniz?", PromptAnswer::Yes);
        if (!isSafeTaskNumber(number)) {
            f.prompter.expect(
                okBox(QStringLiteral("Değişiklik kaydedilemedi: görevin notu yazılamadı!\r\n"
                                     "Hata no : 53 - Dosya bulunamadı\r\n"
                                     "Görev bu pencerede bekliyor. Veri kaynağını kontrol edip "
                                     "değişikliği yeniden onaylayabilirsiniz."),
                      std::nullopt, PromptIcon::Critical),
                "Velmorıcı", PromptAnswer::Ok);
            QVERIFY(!form->confirmChange());
        } else {
            QVERIFY(form->confirmChange());
        }
        VERIFY_PROMPTS(f.prompter);
    }
    QVERIFY(!anyWindowShowsDecoy(w));

    // Every entry left is selected and deleted from the list.
    while (w.tasks().count() > 0) {
        const QString display = visibleEntries(w).first();
        const QString number = taskNumberOf(hiddenEntries(w).first());
        const bool hasNote = isSafeTaskNumber(number) && QFile::exists(f.dataFolder() + number);
        if (!hasNote)
            f.prompter.expect(okBox("İlgili not silinmiş yada veri yolu erişilebilir değil!",
                                    QString("Uyarı"), PromptIcon::Critical),
                              "Uyarı", PromptAnswer::Ok);
        w.selectTask(0);
        QVERIFY(!anyWindowShowsDecoy(w));
        f.prompter.expect(question(display + " silinecek eminmisiniz?", QString("Görev Sil"),
                                   PromptButtons::YesNo, PromptIcon::Information, PromptAnswer::No),
                          "Görev Sil", PromptAnswer::Yes);
        const int count = w.tasks().count();
        child<QPushButton>(w, "sil1")->click();
        VERIFY_PROMPTS(f.prompter);
        QCOMPARE(w.tasks().count(), count - 1);
    }
    QCOMPARE(f.fileBytes("zamanlar.000"), QByteArray());
    QVERIFY(f.endedWith.isEmpty());

    QCOMPARE(changedOutside(before, snapshotTree(f.root()),
                            {"data/", "velmorici.lock", "velmorici.socket"}),
             QStringList());
    QCOMPARE(strangeDataFiles(f), QStringList());
    QCOMPARE(QFile(f.root() + "/x").size(), kDecoy.size());
    QVERIFY(QFile::exists(f.dataFolder() + "etc/pas"));
}

void tst_HostileFiles::rebuildOfManyLinesThatAreNoDateShowsOneBox() {
    ProgramFixture f(now());
    f.storeDataFolder();
    f.writeTaskFile({});
    MainWindow& w = f.start();
    QByteArray content;
    content.reserve(100000 * 20);
    for (int i = 0; i < 100000; ++i)
        content += "xx.12.20261430" + QByteArray::number(i + 1) + "\r\n";
    writeRawTaskFile(f, content);
    f.prompter.expect(okBox(kTypeMismatch), "Velmorıcı", PromptAnswer::Ok);
    w.reminderClock().rebuildLists();
    VERIFY_PROMPTS(f.prompter);
    QCOMPARE(w.tasks().count(), 100000);
    QVERIFY(f.endedWith.isEmpty());
    // The lines stay listed, and the file is left as it was.
    QCOMPARE(f.fileBytes("zamanlar.000"), content);
}

void tst_HostileFiles::startWithManyLines() {
    ProgramFixture f(now());
    f.storeDataFolder();
    QStringList lines;
    for (int i = 0; i < 100000; ++i)
        lines << QStringLiteral("%1.12.2026%2%3")
                     .arg(i % 28 + 1, 2, 10, QChar('0'))
                     .arg(QStringLiteral("1430"), QString::number(i + 1));
    f.writeTaskFile(lines);
    // Tasks of the first days of the month are past: the warning window opens.
    MainWindow& w = f.start();
    VERIFY_PROMPTS(f.prompter);
    QVERIFY(f.endedWith.isEmpty());
    QCOMPARE(w.tasks().count(), 100000);
    QCOMPARE(child<QLabel>(w, "Label7")->text(), QStringLiteral("100000 görev kayıtlı."));

    // A rebuild and a due check over all of them.
    w.reminderClock().rebuildLists();
    w.reminderClock().checkDueTasks();
    QCOMPARE(w.tasks().count(), 100000);
    VERIFY_PROMPTS(f.prompter);
}

void tst_HostileFiles::startStopsAtFirstOfManyBadLines() {
    ProgramFixture f(now());
    f.storeDataFolder();
    QByteArray content;
    for (int i = 0; i < 100000; ++i)
        content += QByteArray(30, char('a' + i % 26)) + "\r\n";
    writeRawTaskFile(f, content);
    f.prompter.expect(okBox(kTypeMismatch), "Velmorıcı", PromptAnswer::Ok);
    f.start();
    VERIFY_PROMPTS(f.prompter);
    QCOMPARE(f.endedWith, QList<int>({1}));
}

QTEST_MAIN(tst_HostileFiles)
#include "tst_hostilefiles.moc"
