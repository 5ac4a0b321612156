// Damaged and hostile settings: every key holding a non-number, a huge or
// negative number, a megabyte of text, a list or a serialised value, and a
// settings file that cannot be read at all. The start behaves as it always
// does with such texts, never crashes, and a start in "ayarla" mode can
// still put the settings right.
#include "core/common/numeric.h"
#include "findchild.h"
#include "fixture.h"
#include "treesnapshot.h"
#include "ui/mainwindow/settingspanel.h"
#include "ui/reminders/reminderclock.h"
#include "ui/reminders/reminderwindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>

class tst_HostileSettings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void hostileValue_data();
    void hostileValue();
    void unreadableSettingsFile_data();
    void unreadableSettingsFile();
    void sweepOfStoredInterval_data();
    void sweepOfStoredInterval();
    void settingsModeRepairsBrokenSettings();
};

Q_DECLARE_METATYPE(QByteArray)

namespace {

const QString kInvalidProperty =
    QStringLiteral("Hata no : 380 - Velmorıcı - Geçersiz özellik değeri");

// The settings file as raw INI text: the data folder of the fixture and one
// key with the given raw value (written exactly as a hand edit would).
void writeRawSettings(ProgramFixture& f, const QString& section, const QString& key,
                      const QByteArray& rawValue) {
    QByteArray text = "[Baslarken]\ndatakonum=" + f.dataFolder().toUtf8() + "\n";
    if (section == "Baslarken")
        text += key.toUtf8() + "=" + rawValue + "\n";
    else
        text += "[Ses%20Ayar%U0131]\n" + key.toUtf8() + "=" + rawValue + "\n";
    plantFile(f.settingsFile(), text);
    // The store reads the file afresh when it next writes.
    f.storeDataFolder();
}

struct Value {
    const char* name;
    QByteArray raw;
};

QList<Value> hostileValues() {
    return {
        {"non-number", "abc"},
        {"huge number", "99999999999999999999999999"},
        {"huge exponent", "1e999999"},
        {"negative", "-1"},
        {"1 MB", "1" + QByteArray(1 << 20, 'x')},
        {"list", "1, 2"},
        {"quoted list", "\"2, 7\""},
        {"variant int", "@Variant(\\0\\0\\0\\x2\\0\\0\\0\\0\\x5)"},
        {"variant garbage", "@Variant(\\xff\\xff\\xff\\xff\\x1\\x2\\x3)"},
        {"variant huge byte array", "@Variant(\\0\\0\\0\\f\\0\\x7f\\xff\\xff\\xff\\x1)"},
        {"variant string list", "@Variant(\\0\\0\\0\\xb\\0\\0\\0\\0\\x2\\0\\0\\0\\x2\\0\\x31"
                                "\\0\\0\\0\\x2\\0\\x32)"},
        {"byte array", "@ByteArray(2)"},
        {"empty", ""},
        {"grey", "2"},
        {"three", "3"},
    };
}

} // namespace

void tst_HostileSettings::cleanup() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<ReminderWindow*>(w))
            delete w;
}

void tst_HostileSettings::hostileValue_data() {
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("raw");
    const QList<QPair<QString, QString>> keys = {
        {"Ses Ayarı", "Durum"}, {"Baslarken", "Onay"}, {"Ses Ayarı", "Frekans"}};
    for (const auto& [section, key] : keys)
        for (const Value& v : hostileValues())
            QTest::addRow("%s %s", qPrintable(key), v.name) << section << key << v.raw;
}

void tst_HostileSettings::hostileValue() {
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QByteArray, raw);
    ProgramFixture f;
    writeRawSettings(f, section, key, raw);
    // What the program reads is what the store gives: the start decides on
    // that text by the program's own rules.
    // A serialised value that is no value at all counts as missing.
    QCOMPARE(f.settings->read(section, key, QStringLiteral("?")) == QStringLiteral("?"),
             raw.startsWith("@Variant(\\xff"));
    const QString text = key == "Durum"  ? f.settings->soundState()
                         : key == "Onay" ? f.settings->autostartConsent()
                                         : f.settings->loopInterval();
    const bool checkBox = key != "Frekans";
    const int number = wholeNumberOf(text);
    const bool refused = checkBox && (number < 0 || number > 2);
    if (refused)
        f.prompter.expect(okBox(kInvalidProperty), "Velmorıcı", PromptAnswer::Ok);
    MainWindow& w = f.start();
    VERIFY_PROMPTS(f.prompter);
    if (refused) {
        QCOMPARE(f.endedWith, QList<int>({1}));
        return;
    }
    QVERIFY(f.endedWith.isEmpty());
    if (checkBox) {
        QCheckBox* box =
            key == "Durum" ? child<QCheckBox>(w, "Check1") : child<QCheckBox>(w, "Check2");
        const Qt::CheckState states[] = {Qt::Unchecked, Qt::Checked, Qt::PartiallyChecked};
        QCOMPARE(box->checkState(), states[number]);
    } else {
        QCOMPARE(child<QLineEdit>(w, "Text1")->text(),
                 text.left(child<QLineEdit>(w, "Text1")->maxLength()));
    }
    // The program goes on: a rebuild and a tick run as always.
    w.reminderClock().rebuildLists();
    w.reminderClock().checkDueTasks();
    VERIFY_PROMPTS(f.prompter);
}

void tst_HostileSettings::unreadableSettingsFile_data() {
    QTest::addColumn<QString>("damage");
    QTest::newRow("directory in its place") << "directory";
    QTest::newRow("garbage bytes") << "garbage";
    QTest::newRow("unreadable file") << "mode";
}

void tst_HostileSettings::unreadableSettingsFile() {
    QFETCH(QString, damage);
    ProgramFixture f;
    if (damage == "directory") {
        QDir().mkpath(f.settingsFile());
    } else if (damage == "garbage") {
        QByteArray bytes(64 * 1024, Qt::Uninitialized);
        QRandomGenerator generator(1254);
        for (char& b : bytes) {
            b = char(generator.bounded(256));
            if (b == '=' || b == '\n' || b == '[')
                b = 'q';
        }
        plantFile(f.settingsFile(), bytes);
    } else {
        plantFile(f.settingsFile(), "[Ses%20Ayar%U0131]\nDurum=0\n");
        f.settings->write(SettingKeys::soundSection(), SettingKeys::loopInterval(), "750");
        QFile::setPermissions(f.settingsFile(), {});
    }
    // Defaults everywhere; the default data folder lies in this user's home,
    // which the test points at its own folder.
    qputenv("XDG_DATA_HOME", (f.root() + "/xdgdata").toUtf8());
    MainWindow& w = f.start();
    qunsetenv("XDG_DATA_HOME");
    VERIFY_PROMPTS(f.prompter);
    QVERIFY(f.endedWith.isEmpty());
    QCOMPARE(child<QCheckBox>(w, "Check2")->checkState(), Qt::Checked);
    QCOMPARE(child<QLineEdit>(w, "Text1")->text(), QStringLiteral("750"));
    QCOMPARE(child<QLineEdit>(w, "veriyolu")->text(), f.root() + "/xdgdata/Velmor/");
    if (damage != "mode") // root reads a file whatever its mode says
        QCOMPARE(child<QCheckBox>(w, "Check1")->checkState(), Qt::Checked);
}

void tst_HostileSettings::sweepOfStoredInterval_data() {
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<int>("tones");
    QTest::addColumn<int>("highest");
    QTest::newRow("99999999") << QByteArray("99999999") << 101 << 10000;
    QTest::newRow("2147483647") << QByteArray("2147483647") << 101 << 10000;
    QTest::newRow("1e999") << QByteArray("1e999") << 101 << 10000;
    QTest::newRow("10000") << QByteArray("10000") << 101 << 10000;
    QTest::newRow("10099") << QByteArray("10099") << 101 << 10000;
    QTest::newRow("1 MB") << "1" + QByteArray(1 << 20, 'x') << 1 << 0;
    QTest::newRow("-99999999") << QByteArray("-99999999") << 0 << 0;
    QTest::newRow("list") << QByteArray("300, 900") << 4 << 300;
}

void tst_HostileSettings::sweepOfStoredInterval() {
    QFETCH(QByteArray, raw);
    QFETCH(int, tones);
    QFETCH(int, highest);
    ProgramFixture f;
    writeRawSettings(f, "Ses Ayarı", "Frekans", raw);
    f.writeTaskFile({"05.12.20261406815"});
    f.writeNote("815", "not");
    MainWindow& w = f.start();
    f.clock.set(QDateTime(QDate(2026, 12, 5), QTime(14, 6, 5)));
    w.reminderClock().checkDueTasks();
    VERIFY_PROMPTS(f.prompter);
    if (tones == 0) {
        QVERIFY(f.tones.sweeps.isEmpty());
        return;
    }
    QCOMPARE(f.tones.sweeps.size(), 1);
    QCOMPARE(f.tones.sweeps.first().size(), tones);
    QCOMPARE(f.tones.sweeps.first().last(), highest);
}

void tst_HostileSettings::settingsModeRepairsBrokenSettings() {
    ProgramFixture f(QDateTime(QDate(2026, 12, 5), QTime(14, 5, 20)), "ayarla");
    const QString settingsText = "[Baslarken]\ndatakonum=" + f.dataFolder() +
                                 "\nOnay=@Variant(\\xff\\x1)\n"
                                 "[Ses%20Ayar%U0131]\nDurum=-7\nFrekans=" +
                                 QString(1 << 20, 'z') + "\n";
    plantFile(f.settingsFile(), settingsText.toUtf8());
    f.storeDataFolder();
    MainWindow& w = f.start();
    // Settings mode says nothing and stays up with the settings frame usable.
    VERIFY_PROMPTS(f.prompter);
    QVERIFY(f.endedWith.isEmpty());
    QVERIFY(child<QGroupBox>(w, "frayarlar")->isEnabled());
    QVERIFY(!child<QTimer>(w, "Timer2")->isActive());

    child<QCheckBox>(w, "Check1")->setCheckState(Qt::Checked);
    child<QLineEdit>(w, "Text1")->setText("750");
    child<QCheckBox>(w, "Check2")->setCheckState(Qt::Unchecked);
    QVERIFY(w.settingsPanel().saveSettings());
    VERIFY_PROMPTS(f.prompter);

    // The next normal start takes the repaired settings.
    f.main.reset();
    // The next start is a second program over what the first one stored.
    const SettingsStore stored(f.settingsFile());
    ProgramFixture g;
    for (const auto& [section, key] : QList<QPair<QString, QString>>{{"Baslarken", "datakonum"},
                                                                     {"Baslarken", "Onay"},
                                                                     {"Ses Ayarı", "Durum"},
                                                                     {"Ses Ayarı", "Frekans"}})
        QVERIFY(g.settings->write(section, key, stored.read(section, key, "?")));
    MainWindow& restarted = g.start();
    VERIFY_PROMPTS(g.prompter);
    QVERIFY(g.endedWith.isEmpty());
    QCOMPARE(child<QCheckBox>(restarted, "Check1")->checkState(), Qt::Checked);
    QCOMPARE(child<QCheckBox>(restarted, "Check2")->checkState(), Qt::Unchecked);
    QCOMPARE(child<QLineEdit>(restarted, "Text1")->text(), QStringLiteral("750"));
    QCOMPARE(child<QLineEdit>(restarted, "veriyolu")->text(), f.dataFolder());
}

QTEST_MAIN(tst_HostileSettings)
#include "tst_hostilesettings.moc"
