// Every window and control name listed in docs/names.md exists, with its
// class, as the objectName of a child of its window.
#include "fixture.h"
#include "ui/reminders/reminderwindow.h"
#include "ui/reminders/reschedulewindow.h"
#include "ui/splash/splashwindow.h"

#include <QFile>
#include <QTest>

// Data-driven test: one row per entry of the names table, each checked against a freshly started
// program.
class tst_Names : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyNameIsFound_data();
    void everyNameIsFound();
};

namespace {

// One table line: the window's name, the objectName looked for and the class that object must
// inherit.
struct Row {
    QString window, name, className;
};

// Reads the table from the path built in as VELMORICI_NAMES_TABLE; a file that cannot be opened
// gives no rows, which the row-count check in the data function turns into a failure.
QList<Row> readTable() {
    QList<Row> rows;
    QFile file(QStringLiteral(VELMORICI_NAMES_TABLE));
    if (!file.open(QIODevice::ReadOnly))
        return rows;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const QStringList cells = line.split(QLatin1Char('|'));
        // A row such as "| formana | veriyolu | QLineEdit | x |" splits into six cells, the first
        // empty, so cells 1 to 3 are window, name and class; shorter lines, the "Window" heading
        // and the dashed separator are skipped.
        if (cells.size() < 6 || cells[1].trimmed() == QLatin1String("Window") ||
            cells[1].trimmed().startsWith(QLatin1Char('-')))
            continue;
        rows.append({cells[1].trimmed(), cells[2].trimmed(), cells[3].trimmed()});
    }
    return rows;
}

// Makes the window that a row belongs to; the program fixture owns the
// main window, the others are children of the test.
QObject* windowFor(const QString& window, ProgramFixture& f, QObjectList& owned) {
    // The main window belongs to the fixture, so it is not put on the owned list.
    if (window == QLatin1String("formana"))
        return &f.window();
    QWidget* made = nullptr;
    if (window == QLatin1String("notformu"))
        made = new ReminderWindow(f.window().context());
    else if (window == QLatin1String("Form2"))
        made = new RescheduleWindow(f.window().context());
    else if (window == QLatin1String("frmSplash"))
        made = new SplashWindow([&f]() -> MainWindow& { return f.window(); });
    // Only windows made here are deleted at the end; an unknown window name gives null and the row
    // is skipped.
    if (made)
        owned.append(made);
    return made;
}

} // namespace

void tst_Names::everyNameIsFound_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    const QList<Row> rows = readTable();
    QVERIFY2(rows.size() > 40, "the names table could not be read");
    for (const Row& r : rows)
        QTest::newRow(qPrintable(r.window + "/" + r.name)) << r.window << r.name << r.className;
}

void tst_Names::everyNameIsFound() {
    QFETCH(QString, window);
    QFETCH(QString, name);
    QFETCH(QString, className);
    ProgramFixture f;
    f.storeDataFolder();
    f.start();
    QObjectList owned;
    QObject* top = windowFor(window, f, owned);
    if (!top)
        QSKIP("this window is made elsewhere");
    // The name may be the window's own objectName, in which case the window itself is the match.
    QObject* found = top->objectName() == name ? top : top->findChild<QObject*>(name);
    QVERIFY2(found, qPrintable(name + " not found in " + window));
    QVERIFY2(found->inherits(className.toLatin1()),
             qPrintable(name + " is a " + found->metaObject()->className()));
    qDeleteAll(owned);
}

QTEST_MAIN(tst_Names)
#include "tst_names.moc"
