// What the program keeps outside its data folder: the settings store, the
// autostart entry, the program path and the autostart marker file.
#include "core/common/failure.h"
#include "core/settings/autostart.h"
#include "core/settings/intervalcheck.h"
#include "core/settings/marker.h"
#include "core/settings/programpath.h"
#include "core/settings/settingsstore.h"
#include "filehelpers.h"
#include "platform/linux/desktopautostartentry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

namespace {

// Reads the Exec line of a desktop entry back into its arguments the way a
// session's autostart does: first the escapes of a string value, then the
// quoting of arguments, then the field code %% for a literal percent sign.
QStringList execArguments(const QString& exec) {
    // First pass, value escapes: backslash followed by s, n, t or r gives a space, newline, tab or
    // carriage return; any other escaped character stands for itself. So "\\\\" gives one
    // backslash, and a lone trailing backslash is kept.
    QString unescaped;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        if (exec[i] == u'\\' && i + 1 < exec.size()) {
            const QChar next = exec[++i];
            if (next == u's')
                unescaped += QLatin1Char(' ');
            else if (next == u'n')
                unescaped += QLatin1Char('\n');
            else if (next == u't')
                unescaped += QLatin1Char('\t');
            else if (next == u'r')
                unescaped += QLatin1Char('\r');
            else
                unescaped += next;
        } else {
            unescaped += exec[i];
        }
    }
    // Second pass, field codes: "%%" gives one percent sign, and "%" with any other character
    // drops both. So "%f" vanishes, and a trailing lone "%" is dropped too.
    QString expanded;
    for (qsizetype i = 0; i < unescaped.size(); ++i) {
        if (unescaped[i] == u'%') {
            if (i + 1 < unescaped.size() && unescaped[i + 1] == u'%')
                expanded += QLatin1Char('%');
            ++i; // any other field code expands to nothing here
        } else {
            expanded += unescaped[i];
        }
    }
    // Third pass, arguments: splits on blanks outside double quotes. Any error returns a
    // one-element list with a marker text, so comparing it with the expected path fails and shows
    // the reason.
    QStringList arguments;
    QString current;
    bool inArgument = false;
    bool quoted = false;
    for (qsizetype i = 0; i < expanded.size(); ++i) {
        const QChar c = expanded[i];
        if (quoted) {
            if (c == u'"') {
                quoted = false;
            } else if (c == u'\\' && i + 1 < expanded.size() &&
                       QStringLiteral("\"`$\\").contains(expanded[i + 1])) {
                // Inside quotes, a backslash escapes only the double quote, backquote, dollar sign
                // and backslash. It is dropped and the next character is kept as it is.
                current += expanded[++i];
            } else {
                // Characters that would need escaping inside quotes must not
                // appear bare.
                if (c == u'`' || c == u'$' || c == u'\\')
                    return {QStringLiteral("<bare reserved character>")};
                current += c;
            }
        } else if (c == u'"') {
            // An opening quote starts an argument even if nothing follows, so "" yields one empty
            // argument.
            quoted = true;
            inArgument = true;
        } else if (c == u' ') {
            // A run of blanks yields no empty arguments, because inArgument is already false after
            // the first blank.
            if (inArgument)
                arguments << current;
            current.clear();
            inArgument = false;
        } else {
            // Reserved characters outside quotes make the line invalid.
            if (QStringLiteral("\t\n'\\><~|&;$*?#()`").contains(c))
                return {QStringLiteral("<unquoted reserved character>")};
            current += c;
            inArgument = true;
        }
    }
    if (quoted)
        return {QStringLiteral("<open quote>")};
    // The last argument has no blank after it to close it, so it is added here.
    if (inArgument)
        arguments << current;
    return arguments;
}

// Returns the value after "key=" on the first line that starts with it, or "<missing>" if there is
// none. Lines are split on LF only, so a CR at a line end would stay in the value.
QString lineOf(const QByteArray& content, const QString& key) {
    for (const QString& line : QString::fromUtf8(content).split(QLatin1Char('\n')))
        if (line.startsWith(key + QLatin1Char('=')))
            return line.mid(key.size() + 1);
    return QStringLiteral("<missing>");
}

} // namespace

class tst_SettingsCore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();

    void defaultsWithNothingStored();
    void defaultDataFolder_data();
    void defaultDataFolder();
    void theStoreLivesInTheUsersConfigurationFolder();
    void writtenValuesComeBack_data();
    void writtenValuesComeBack();
    void unusableStoreGivesDefaults_data();
    void unusableStoreGivesDefaults();
    void unwritableStoreReportsFailure();

    void loopInterval_data();
    void loopInterval();

    void markerAbsentIsCreated();
    void markerLines_data();
    void markerLines();
    void markerAlternatesFromStartToStart();
    void markerInReadOnlyProgramFolder();
    void markerInMissingProgramFolder();
    void unreadableMarkerFails();

    void autostartEntryQuotesThePath_data();
    void autostartEntryQuotesThePath();
    void autostartEntryIsRemovedSilently();
    void autostartFolderThatCannotBeMadeIsSilent();

    void programPath_data();
    void programPath();

private:
    // init() replaces this for each test. The previous QTemporaryDir is destroyed then, which
    // removes its folder.
    std::unique_ptr<QTemporaryDir> dir;
    QString root() const { return dir->path(); }
    // Set once in initTestCase and shared by every test, so anything written under it must be
    // removed by the test that wrote it.
    QString configHome;
};

void tst_SettingsCore::initTestCase() {
    // The per-user store is placed by XDG_CONFIG_HOME, read once per process.
    static QTemporaryDir home;
    // home is static, so the folder lives until the process ends; a local would be removed as soon
    // as initTestCase returned.
    QVERIFY(home.isValid());
    // The config subfolder is not created here. The store's first write in
    // theStoreLivesInTheUsersConfigurationFolder has to make it.
    configHome = home.path() + QStringLiteral("/config");
    qputenv("XDG_CONFIG_HOME", configHome.toUtf8());
}

void tst_SettingsCore::init() {
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
}

void tst_SettingsCore::defaultsWithNothingStored() {
    // XDG_DATA_HOME is pointed into the test folder, so the default data folder is predictable:
    // root/share/ plus the program folder name.
    qputenv("XDG_DATA_HOME", (root() + QStringLiteral("/share")).toUtf8());
    // The store is given an explicit file in a folder that does not exist yet.
    const SettingsStore store(root() + QStringLiteral("/config/Velmorıcı.conf"));
    QCOMPARE(store.soundState(), QStringLiteral("1"));
    QCOMPARE(store.loopInterval(), QStringLiteral("750"));
    QCOMPARE(store.autostartConsent(), QStringLiteral("1"));
    QCOMPARE(store.dataFolder(), root() + QStringLiteral("/share/Velmor/"));
    // An absent key yields the default passed to read, here "d".
    QCOMPARE(store.read(SettingKeys::soundSection(), QStringLiteral("Yok"), QStringLiteral("d")),
             QStringLiteral("d"));
    // Reading creates nothing.
    QVERIFY(!QFileInfo::exists(root() + QStringLiteral("/config")));
}

void tst_SettingsCore::defaultDataFolder_data() {
    QTest::addColumn<QByteArray>("xdgDataHome"); // "unset": no such variable
    QTest::addColumn<QString>("expected");       // "~" stands for the home folder

    QTest::newRow("set") << QByteArray("/srv/user data") << "/srv/user data/Velmor/";
    QTest::newRow("unset") << QByteArray("unset") << "~/.local/share/Velmor/";
    QTest::newRow("empty") << QByteArray("") << "~/.local/share/Velmor/";
    // Relative values are to be ignored.
    QTest::newRow("relative") << QByteArray("share") << "~/.local/share/Velmor/";
}

void tst_SettingsCore::defaultDataFolder() {
    QFETCH(QByteArray, xdgDataHome);
    QFETCH(QString, expected);
    if (xdgDataHome == "unset")
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", xdgDataHome);
    // Replaces the "~" placeholder from the data rows with the real home folder before comparing.
    expected.replace(QLatin1Char('~'), QDir::homePath());
    QCOMPARE(::defaultDataFolder(), expected);
    // Whatever the variable holds, the result ends with the folder separator.
    QVERIFY(::defaultDataFolder().endsWith(folderSeparator()));
}

void tst_SettingsCore::theStoreLivesInTheUsersConfigurationFolder() {
    SettingsStore store;
    // A default-constructed store places its file in a folder of its own under XDG_CONFIG_HOME.
    QCOMPARE(store.fileName(), configHome + QStringLiteral("/Velmorıcı/Velmorıcı.conf"));
    QVERIFY(store.write(SettingKeys::soundSection(), SettingKeys::loopInterval(), "1200"));
    // A second default store reads back "1200", so the first store's write reached the file and
    // not just memory.
    QCOMPARE(SettingsStore().loopInterval(), QStringLiteral("1200"));
    // Removed because configHome is shared across tests; a leftover value would change what later
    // default stores read.
    QFile::remove(store.fileName());
}

void tst_SettingsCore::writtenValuesComeBack_data() {
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");

    // The Frekans rows carry commas, blanks, quotes, a semicolon, a leading at sign and an empty
    // string. Each must come back exactly as written.
    const QString sound = SettingKeys::soundSection();
    const QString start = SettingKeys::startSection();
    QTest::newRow("Durum 0") << sound << "Durum"
                             << "0";
    QTest::newRow("Frekans") << sound << "Frekans"
                             << "1500";
    QTest::newRow("Frekans with a comma") << sound << "Frekans"
                                          << "1,5";
    QTest::newRow("commas and blanks") << sound << "Frekans"
                                       << "750, 800,900";
    QTest::newRow("trailing comma") << sound << "Frekans"
                                    << "750,";
    QTest::newRow("comma alone") << sound << "Frekans"
                                 << ",";
    QTest::newRow("blanks around") << sound << "Frekans"
                                   << " 750 ";
    QTest::newRow("quotes and semicolon") << sound << "Frekans"
                                          << "\"750\"; x";
    QTest::newRow("at sign first") << sound << "Frekans"
                                   << "@750";
    QTest::newRow("empty") << sound << "Frekans"
                           << "";
    QTest::newRow("Onay") << start << "Onay"
                          << "0";
    QTest::newRow("datakonum with Turkish letters") << start << "datakonum"
                                                    << "/home/gülşen/Belgeler/Velmor İş/";
    QTest::newRow("datakonum with commas and a backslash") << start << "datakonum"
                                                           << "/srv/a,b\\c/";
}

void tst_SettingsCore::writtenValuesComeBack() {
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    const QString path = root() + QStringLiteral("/config/Velmorıcı.conf");
    {
        // The block ends the first store before the second is built, so the read below goes to the
        // file.
        SettingsStore store(path);
        QVERIFY(store.write(section, key, value));
        // Another key of the same section is left alone.
        QVERIFY(store.write(section, QStringLiteral("Yan"), QStringLiteral("y")));
    }
    // A new store, as at the next start, reads what was written.
    const SettingsStore again(path);
    QCOMPARE(again.read(section, key, QStringLiteral("<default>")), value);
    QCOMPARE(again.read(section, QStringLiteral("Yan"), QString()), QStringLiteral("y"));
    // The same key in the other section stays unset.
    const QString other = section == SettingKeys::soundSection() ? SettingKeys::startSection()
                                                                 : SettingKeys::soundSection();
    // The same key under the other section must still give the default, so sections do not share
    // keys.
    QCOMPARE(again.read(other, key, QStringLiteral("<default>")), QStringLiteral("<default>"));
}

void tst_SettingsCore::unusableStoreGivesDefaults_data() {
    QTest::addColumn<QByteArray>("content"); // empty: values written by the store itself
    QTest::addColumn<bool>("unreadable");

    // An empty content means the file is written by the store itself; only this row also takes
    // away read permission.
    QTest::newRow("unreadable") << QByteArray() << true;
    QByteArray garbage;
    // 4096 bytes come from a fixed formula, so every run feeds the store the same content.
    for (int i = 0; i < 4096; ++i)
        garbage.append(char((i * 7919 + 13) % 256));
    QTest::newRow("binary garbage") << garbage << false;
    QTest::newRow("broken section") << QByteArray("[Ses Ayar\n=\n==\n[\n]\nDurum\n") << false;
}

void tst_SettingsCore::unusableStoreGivesDefaults() {
    QFETCH(QByteArray, content);
    QFETCH(bool, unreadable);
    // The superuser can read files without read permission, so the unreadable row would prove
    // nothing.
    if (unreadable && runningAsRoot())
        QSKIP("The superuser reads every file");
    qputenv("XDG_DATA_HOME", (root() + QStringLiteral("/share")).toUtf8());
    const QString path = root() + QStringLiteral("/Velmorıcı.conf");
    if (content.isEmpty()) {
        // Written by the store under another name: this process keeps what
        // it wrote, and the file must be read as a new start reads it.
        const QString written = root() + QStringLiteral("/written.conf");
        SettingsStore store(written);
        QVERIFY(store.write(SettingKeys::soundSection(), SettingKeys::soundState(), "0"));
        QVERIFY(store.write(SettingKeys::soundSection(), SettingKeys::loopInterval(), "300"));
        QVERIFY(store.write(SettingKeys::startSection(), SettingKeys::autostartConsent(), "0"));
        QVERIFY(store.write(SettingKeys::startSection(), SettingKeys::dataFolder(), "/x/"));
        // The content is copied to a path this process never opened through a store, so the read
        // below sees only the file.
        QVERIFY(QFile::copy(written, path));
        // The readable copy gives "0" rather than the default, which shows the copied content
        // itself is valid and only the lost permission causes the defaults.
        QVERIFY(QFile::copy(written, path + QStringLiteral(".readable")));
        QCOMPARE(SettingsStore(path + QStringLiteral(".readable")).soundState(),
                 QStringLiteral("0"));
    } else {
        put(path, content);
    }
    // An empty permission set takes away all access, including the owner's read.
    if (unreadable)
        QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions()));
    const SettingsStore store(path);
    // In every row each value falls back to its default: "1", "750", "1", and the data folder
    // under root/share.
    QCOMPARE(store.soundState(), QStringLiteral("1"));
    QCOMPARE(store.loopInterval(), QStringLiteral("750"));
    QCOMPARE(store.autostartConsent(), QStringLiteral("1"));
    QCOMPARE(store.dataFolder(), root() + QStringLiteral("/share/Velmor/"));
}

void tst_SettingsCore::unwritableStoreReportsFailure() {
    // A store whose folder cannot be made: a file stands in its place.
    put(root() + QStringLiteral("/config"), "x");
    // The store's folder path is taken by a file, so the folder cannot be made.
    SettingsStore store(root() + QStringLiteral("/config/Velmorıcı.conf"));
    QVERIFY(!store.write(SettingKeys::soundSection(), SettingKeys::soundState(), "0"));
    // The failed write returns false and leaves the blocking file's content as it was.
    QCOMPARE(bytesOf(root() + QStringLiteral("/config")), QByteArray("x"));
}

void tst_SettingsCore::loopInterval_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");

    // Accepted values run from 100 to 10000 inclusive. Fractions just outside either end are
    // refused.
    QTest::newRow("99") << "99" << false;
    QTest::newRow("99.5") << "99.5" << false;
    QTest::newRow("100") << "100" << true;
    QTest::newRow("750") << "750" << true;
    QTest::newRow("10000") << "10000" << true;
    QTest::newRow("10000.5") << "10000.5" << false;
    QTest::newRow("10001") << "10001" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("abc") << "abc" << false;
    // Only the judged value matters here: a leading blank and trailing letters are accepted, and
    // "1e3" (1000) is in range while "1e5" (100000) is not.
    QTest::newRow("leading blank") << " 750" << true;
    QTest::newRow("trailing letters") << "750Hz" << true;
    QTest::newRow("-5") << "-5" << false;
    QTest::newRow("-500") << "-500" << false;
    QTest::newRow("1e3") << "1e3" << true;
    QTest::newRow("1e5") << "1e5" << false;
    QTest::newRow("huge") << "99999999999999999999" << false;
}

void tst_SettingsCore::loopInterval() {
    QFETCH(QString, text);
    // QTEST compares the result with the row's "accepted" column.
    QTEST(isLoopIntervalAccepted(text), "accepted");
}

void tst_SettingsCore::markerAbsentIsCreated() {
    int calls = 0;
    // With no marker, processMarker writes one holding "otomatik=0" with a CRLF ending and never
    // calls the callback.
    processMarker(root(), [&] { ++calls; });
    QCOMPARE(calls, 0);
    QCOMPARE(bytesOf(root() + QStringLiteral("/ilkbasla.ini")), QByteArray("otomatik=0\r\n"));
    QCOMPARE(markerPath(root()), root() + QStringLiteral("/ilkbasla.ini"));
}

void tst_SettingsCore::markerLines_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("calls");

    // The callback runs once for each line that is exactly "otomatik=1" once its line end is
    // removed. Blanks or a capital O break the match, and LF-only or missing line ends still
    // match.
    QTest::newRow("otomatik=1") << QByteArray("otomatik=1\r\n") << 1;
    QTest::newRow("otomatik=0") << QByteArray("otomatik=0\r\n") << 0;
    QTest::newRow("two otomatik=1") << QByteArray("otomatik=1\r\notomatik=1\r\n") << 2;
    QTest::newRow("among other lines")
        << QByteArray("[ayar]\r\notomatik=0\r\notomatik=1\r\nson\r\n") << 1;
    QTest::newRow("trailing blank") << QByteArray("otomatik=1 \r\n") << 0;
    QTest::newRow("leading blank") << QByteArray(" otomatik=1\r\n") << 0;
    QTest::newRow("capital O") << QByteArray("Otomatik=1\r\n") << 0;
    QTest::newRow("no line end") << QByteArray("otomatik=1") << 1;
    QTest::newRow("bare LF") << QByteArray("otomatik=0\notomatik=1\n") << 1;
    QTest::newRow("empty file") << QByteArray() << 0;
}

void tst_SettingsCore::markerLines() {
    QFETCH(QByteArray, content);
    put(root() + QStringLiteral("/ilkbasla.ini"), content);
    int calls = 0;
    processMarker(root(), [&] { ++calls; });
    // QTEST compares the call count with the row's "calls" column, so "two otomatik=1" must call
    // twice.
    QTEST(calls, "calls");
    // Read once, then gone; nothing else is created in its place.
    QVERIFY(!QFileInfo::exists(root() + QStringLiteral("/ilkbasla.ini")));
    // An existing marker is deleted after one reading, and no new marker replaces it, so the
    // folder is left empty.
    QVERIFY(QDir(root()).isEmpty());
}

void tst_SettingsCore::markerAlternatesFromStartToStart() {
    const QString marker = root() + QStringLiteral("/ilkbasla.ini");
    int calls = 0;
    // The first start creates the marker holding "otomatik=0", so no call is made.
    processMarker(root(), [&] { ++calls; });
    QVERIFY(QFileInfo::exists(marker));
    // The second start reads that marker and deletes it.
    processMarker(root(), [&] { ++calls; });
    QVERIFY(!QFileInfo::exists(marker));
    // The third start finds none and creates it again, so markers come and go on alternate starts.
    processMarker(root(), [&] { ++calls; });
    QCOMPARE(bytesOf(marker), QByteArray("otomatik=0\r\n"));
    QCOMPARE(calls, 0);
}

void tst_SettingsCore::markerInReadOnlyProgramFolder() {
    if (runningAsRoot())
        QSKIP("The superuser writes into read-only folders");
    const QString folder = root() + QStringLiteral("/bin");
    QVERIFY(QDir().mkpath(folder));
    // Read and execute for everyone but write for no one, so no file can be created or deleted in
    // the folder.
    const auto readOnly = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                          QFile::ReadOther | QFile::ExeOther;
    QVERIFY(QFile::setPermissions(folder, readOnly));
    // No marker: none can be created, and the start goes on.
    int calls = 0;
    // Creating the marker fails silently: processMarker returns without throwing and calls
    // nothing.
    processMarker(folder, [&] { ++calls; });
    QCOMPARE(calls, 0);
    QVERIFY(QDir(folder).isEmpty());

    // A marker put there by whoever installed the program is read as usual
    // and left, since it cannot be deleted.
    QVERIFY(QFile::setPermissions(folder, readOnly | QFile::WriteOwner));
    // Write permission is granted only long enough to place the marker, then taken away again.
    put(folder + QStringLiteral("/ilkbasla.ini"), "otomatik=1\r\n");
    QVERIFY(QFile::setPermissions(folder, readOnly));
    processMarker(folder, [&] { ++calls; });
    QCOMPARE(calls, 1);
    QCOMPARE(bytesOf(folder + QStringLiteral("/ilkbasla.ini")), QByteArray("otomatik=1\r\n"));
    // Write permission goes back so QTemporaryDir can delete the folder's contents during cleanup.
    QVERIFY(QFile::setPermissions(folder, readOnly | QFile::WriteOwner));
}

void tst_SettingsCore::markerInMissingProgramFolder() {
    const QString folder = root() + QStringLiteral("/missing");
    int calls = 0;
    // A missing program folder is not created, and no marker is written anywhere.
    processMarker(folder, [&] { ++calls; });
    QCOMPARE(calls, 0);
    QVERIFY(!QFileInfo::exists(folder));
    QVERIFY(QDir(root()).isEmpty());
}

void tst_SettingsCore::unreadableMarkerFails() {
    if (runningAsRoot())
        QSKIP("The superuser reads every file");
    const QString marker = root() + QStringLiteral("/ilkbasla.ini");
    put(marker, "otomatik=1\r\n");
    // A marker that exists but cannot be read makes processMarker throw Failure. code stays 0 if
    // nothing is thrown, which makes the compare below fail.
    QVERIFY(QFile::setPermissions(marker, QFileDevice::Permissions()));
    int calls = 0;
    int code = 0;
    try {
        processMarker(root(), [&] { ++calls; });
    } catch (const Failure& f) {
        code = f.number();
    }
    // The failure number must be 75, and the callback must not have run before the throw.
    QCOMPARE(code, 75);
    QCOMPARE(calls, 0);
}

void tst_SettingsCore::autostartEntryQuotesThePath_data() {
    QTest::addColumn<QString>("programPath");

    // Paths holding blanks, quotes, dollar signs, backslashes, backquotes and percent signs must
    // each survive the Exec line unchanged as one argument.
    QTest::newRow("plain") << "/usr/bin/velmorici";
    QTest::newRow("blanks") << "/home/ali/Velmor Programı/velmorici";
    QTest::newRow("double quote") << "/opt/a\"b/velmorici";
    QTest::newRow("single quote") << "/opt/a'b/velmorici";
    QTest::newRow("dollar") << "/opt/$HOME/velmorici";
    QTest::newRow("backslash") << "/opt/a\\b/velmorici";
    // The path has two backslashes before "s". If the writer escaped only one layer, the reader's
    // first pass would turn "\s" into a blank.
    QTest::newRow("two backslashes") << "/opt/a\\\\s/velmorici";
    QTest::newRow("backquote") << "/opt/`id`/velmorici";
    QTest::newRow("percent") << "/opt/100%/velmorici";
    // "%f %u" must come back as literal text, so the writer has to double each percent sign and
    // quote the blank.
    QTest::newRow("field code") << "/opt/%f %u/velmorici";
    QTest::newRow("everything") << "/opt/ \" ' $ \\ % ` ; & */velmorici";
}

void tst_SettingsCore::autostartEntryQuotesThePath() {
    QFETCH(QString, programPath);
    const QString folder = root() + QStringLiteral("/autostart");
    // The entry is written into a test folder given to its constructor, not the session's real
    // autostart folder.
    DesktopAutostartEntry entry(folder);
    writeAutostartEntry(entry, programPath);

    const QString file = folder + QStringLiteral("/Velmorıcı.desktop");
    // fileFor maps the autostart value name to the .desktop file in the folder.
    QCOMPARE(entry.fileFor(AutostartKey::valueName()), file);
    // Exactly one file is made in the folder.
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("Velmorıcı.desktop")});
    const QByteArray content = bytesOf(file);
    QVERIFY(content.startsWith("[Desktop Entry]\n"));
    QCOMPARE(lineOf(content, "Type"), QStringLiteral("Application"));
    QCOMPARE(lineOf(content, "Name"), QStringLiteral("Velmorıcı"));
    // The session starts exactly the program path, as one argument.
    QCOMPARE(execArguments(lineOf(content, "Exec")), QStringList{programPath});

    // Writing again replaces the entry.
    writeAutostartEntry(entry, QStringLiteral("/usr/bin/velmorici"));
    // The second write replaces the Exec line.
    QCOMPARE(execArguments(lineOf(bytesOf(file), "Exec")),
             QStringList{QStringLiteral("/usr/bin/velmorici")});
    // Hidden files count too, so a leftover temporary or backup file from replacing the entry
    // would fail this.
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("Velmorıcı.desktop")});
}

void tst_SettingsCore::autostartEntryIsRemovedSilently() {
    const QString folder = root() + QStringLiteral("/autostart");
    DesktopAutostartEntry entry(folder);
    // An unrelated entry in the same folder must survive the removal.
    put(folder + QStringLiteral("/other.desktop"), "[Desktop Entry]\n");
    writeAutostartEntry(entry, QStringLiteral("/usr/bin/velmorici"));
    removeAutostartEntry(entry);
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("other.desktop")});
    // Removing an entry that is not there reports nothing and touches nothing.
    removeAutostartEntry(entry);
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("other.desktop")});
    // Removing from a folder that does not exist neither fails nor creates the folder.
    DesktopAutostartEntry nowhere(root() + QStringLiteral("/missing"));
    removeAutostartEntry(nowhere);
    QVERIFY(!QFileInfo::exists(root() + QStringLiteral("/missing")));
}

void tst_SettingsCore::autostartFolderThatCannotBeMadeIsSilent() {
    // A file stands where the autostart folder should go, so the folder cannot be made.
    put(root() + QStringLiteral("/autostart"), "x");
    DesktopAutostartEntry entry(root() + QStringLiteral("/autostart"));
    writeAutostartEntry(entry, QStringLiteral("/usr/bin/velmorici"));
    // The write gives up silently and the blocking file keeps its content.
    QCOMPARE(bytesOf(root() + QStringLiteral("/autostart")), QByteArray("x"));
}

void tst_SettingsCore::programPath_data() {
    QTest::addColumn<QString>("executable");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("path");

    // programPathOf splits the executable path into folder and name, then joins them again with
    // one separator.
    QTest::newRow("installed") << "/usr/bin/velmorici"
                               << "/usr/bin"
                               << "velmorici"
                               << "/usr/bin/velmorici";
    QTest::newRow("blanks and Turkish letters") << "/home/ali/Velmor Programı/velmorici"
                                                << "/home/ali/Velmor Programı"
                                                << "velmorici"
                                                << "/home/ali/Velmor Programı/velmorici";
    // A dot in the name is no extension on this system: the path must name
    // the file that runs.
    QTest::newRow("dot in the name") << "/opt/velmorici-4.0"
                                     << "/opt"
                                     << "velmorici-4.0"
                                     << "/opt/velmorici-4.0";
    // The separator is always inserted, as on the other system; the doubled
    // one still names the same file here.
    QTest::newRow("root folder") << "/velmorici"
                                 << "/"
                                 << "velmorici"
                                 << "//velmorici";
}

void tst_SettingsCore::programPath() {
    QFETCH(QString, executable);
    // Each of the three fields is compared with the row's columns of the same name.
    const ProgramPath p = programPathOf(executable);
    QTEST(p.folder, "folder");
    QTEST(p.executableName, "name");
    QTEST(p.path, "path");
    // After cleanPath the path names the executable, so the root row's "//velmorici" still matches
    // "/velmorici".
    QCOMPARE(QDir::cleanPath(p.path), QDir::cleanPath(executable));
}

QTEST_GUILESS_MAIN(tst_SettingsCore)
#include "tst_settingscore.moc"
