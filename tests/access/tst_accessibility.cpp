// What a screen reader is told about every window: the names a person
// says, the tooltips as descriptions, window and dialog roles, one list item
// per task, and the alert that announces a reminder.
#include "findchild.h"
#include "fixture.h"
#include "ui/common/monthcalendar.h"
#include "ui/mainwindow/pendingtaskspanel.h"
#include "ui/reminders/reminderclock.h"
#include "ui/reminders/reminderwindow.h"
#include "ui/reminders/reschedulewindow.h"
#include "ui/splash/splashwindow.h"

#include <QAccessible>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QFile>
#include <QListView>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

// QTest runs each private slot as a test: initTestCase once before the first, cleanup after every
// one, so each test starts with no reminder window left open by the one before.
class tst_Accessibility : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void controlNames_data();
    void controlNames();
    void everyControlHasASpokenName();
    void windowsAreWindowsOrDialogs();
    void listHasOneItemPerTask();
    void repeatingTaskIsSaidToRepeat();
    void dropDownListTellsItsItem();
    void reminderIsAnnouncedWithoutTakingTheFocus();
};

namespace {

// Every test clock stands on one fixed day. Task records dated that day are due today, and the
// record one day earlier lies in the past.
QDateTime at(int hour, int minute, int second) {
    return QDateTime(QDate(2026, 12, 5), QTime(hour, minute, second));
}

// A record is a ten-character date, four digits of hour and minute, then an id. For example, index
// 14 on yields the id used for the note. The first record is due at 14:05 on the fixture's day,
// the second on the next day, and the third on the day before, which makes the startup notice
// open.
const QStringList kTasks = {"05.12.20261405815", "06.12.20261000816", "04.12.20260900817"};

// A program with three tasks (one past, so the notice opens), its window
// shown, one reminder raised and handed over for rescheduling, and a
// second one raised and left open.
struct EveryWindow {
    // The clock starts five seconds before 14:05, so nothing is due when the window opens.
    ProgramFixture f{at(14, 4, 55)};
    MainWindow* main = nullptr;
    ReminderWindow* notice = nullptr;
    ReminderWindow* reminder = nullptr;
    RescheduleWindow* form = nullptr;

    // A fourth record due at 14:05 is written to the task file only, so two tasks fall due at that
    // minute. Each record gets a note keyed by its id. After two due-task checks past 14:05,
    // exactly two reminders are expected. If another count comes up, reminder stays null and form
    // is likely null too, and the tests catch this with QVERIFY.
    EveryWindow() {
        f.storeDataFolder();
        f.writeTaskFile(kTasks + QStringList{"05.12.20261405818"});
        for (const QString& r : kTasks + QStringList{"05.12.20261405818"})
            f.writeNote(r.mid(14), QStringLiteral("not ") + r.mid(14));
        main = &f.start();
        main->show();
        notice = main->startupNotice();
        f.clock.set(at(14, 5, 5));
        main->reminderClock().checkDueTasks();
        f.clock.set(at(14, 5, 20));
        main->reminderClock().checkDueTasks();
        const QList<ReminderWindow*> reminders = openReminders();
        if (reminders.size() == 2) {
            // The first reminder is turned into a reschedule window. The second stays open as the
            // reminder whose controls are checked.
            reminders[0]->handOverForRescheduling();
            reminder = reminders[1];
        }
        // QList::value gives nullptr when no reschedule window opened, rather than reading past
        // the end.
        form = openRescheduleWindows().value(0);
        main->show();
    }
};

QAccessibleInterface* accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

// The roles a person moves to and works: each needs a name to be heard by.
bool isControl(QAccessible::Role role) {
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::EditableText:
    case QAccessible::ComboBox:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::SpinBox:
    case QAccessible::Link:
    case QAccessible::ButtonMenu:
    case QAccessible::Graphic:
    case QAccessible::AlertMessage:
        return true;
    default:
        return false;
    }
}

// Turkish words as a person says them: letters of the Turkish alphabet,
// digits, blanks and punctuation, and no name made for a program (a word
// run into a number, underscores, capitals inside a word).
bool isTurkishText(const QString& text) {
    // The pattern flags a letter followed by a digit (as in "Combo1"), any underscore, or a
    // lower-case letter followed by a capital. A digit followed by a letter, as in "5 dakika
    // ertele", passes.
    static const QRegularExpression programName(QStringLiteral("[A-Za-z][0-9]|_|[a-z][A-Z]"));
    // q, w and x are missing, so a name that uses them fails even though QChar::isLetter accepts
    // them.
    static const QString letters =
        QStringLiteral("abcçdefgğhıijklmnoöprsştuüvyzâîûABCÇDEFGĞHIİJKLMNOÖPRSŞTUÜVYZÂÎÛ");
    // A name with no letters at all, such as only digits or punctuation, fails.
    bool anyLetter = false;
    for (const QChar c : text) {
        if (c.isLetter()) {
            if (!letters.contains(c))
                return false;
            anyLetter = true;
        }
    }
    return anyLetter && !programName.match(text).hasMatch();
}

// The depth cap of 30 ends the walk on a very deep or looping tree. Each failure is added to bad
// as one readable line.
void collectBadNames(QAccessibleInterface* node, QStringList& bad, int depth = 0) {
    if (!node || depth > 30)
        return;
    const QAccessible::Role role = node->role();
    const QString name = node->text(QAccessible::Name);
    // A node without an object gives an empty objectName. Then any non-empty name differs from it,
    // and only the empty or non-Turkish checks can fail it.
    const QString objectName = node->object() ? node->object()->objectName() : QString();
    // A control fails when it has no name, when it is heard by its object name (a name that was
    // never set), or when its name is not plain Turkish text.
    if (isControl(role) && (name.isEmpty() || name == objectName || !isTurkishText(name)))
        bad << QStringLiteral("%1 (role %2) is heard as \"%3\"")
                   .arg(objectName.isEmpty() && node->object()
                            ? QString::fromLatin1(node->object()->metaObject()->className())
                            : objectName)
                   .arg(int(role))
                   .arg(name);
    // The days of a calendar and the items of a list are their contents.
    if (role == QAccessible::Table || role == QAccessible::List)
        return;
    for (int i = 0; i < node->childCount(); ++i)
        collectBadNames(node->child(i), bad, depth + 1);
}

} // namespace

void tst_Accessibility::initTestCase() {
    // Qt tells the accessibility layer of changes only while it is in use.
    QAccessible::setActive(true);
}

void tst_Accessibility::cleanup() {
    closeReminderWindows();
}

// Rows pair a window key with a control's object name. The same object name, such as Text1 or
// Combo1, recurs in different windows, so each lookup is scoped to its window. An empty
// description leaves the description unchecked.
void tst_Accessibility::controlNames_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    const QString main = QStringLiteral("formana");
    QTest::newRow("note box") << main << "Rich1"
                              << "Notunuz"
                              << "Velmorılmasını istediğiniz notunuzu yazmanız gereken bölüm "
                                 "(Kopyala-yapıştır yapılabilir).";
    QTest::newRow("pending list") << main << "List1"
                                  << "Bekleyen görevler"
                                  << "";
    QTest::newRow("hour") << main << "Combo1"
                          << "Saat"
                          << " Saati buradan seçebilirsiniz. ";
    QTest::newRow("minute") << main << "Combo2"
                            << "Dakika"
                            << " Dakikayı buradan seçebilirsiniz. ";
    QTest::newRow("repeat") << main << "cmbtekrar"
                            << "Tekrar"
                            << " Görevin ne sıklıkla yinelenmesini istediğinizi seçin. ";
    QTest::newRow("loop interval")
        << main << "Text1"
        << "Döngü aralığı"
        << " Bu rakamı ses desteği istemişseniz sesin ne kadar uzun süre gelmesini istiyorsanız "
           "o kadar artırınız. ";
    QTest::newRow("data folder") << main << "veriyolu"
                                 << "Veri yolu"
                                 << "";
    QTest::newRow("settings save")
        << main << "Command3"
        << "Kaydet"
        << " Ses ile uyarma durumunda yada açılışta çalışma durumunda değişiklik yapılırsa "
           "onaylamak için bu butona basmak gereklidir. ";
    QTest::newRow("data folder save") << main << "Command4"
                                      << "Kaydet"
                                      << "Veri yolunu kaydeder.";
    QTest::newRow("link") << main << "Label5"
                          << "Velmorıcı belgeleri"
                          << "";
    QTest::newRow("reminder note") << "notformu"
                                   << "Text1"
                                   << "Not"
                                   << " Velmorılmasını istediğiniz notunuz. ";
    QTest::newRow("reminder delete") << "notformu"
                                     << "Command1"
                                     << "Sil"
                                     << " Bu butona basarak notu silerseniz bir daha size "
                                        "velmorılmayacak ve tamamen silinecektir. ";
    QTest::newRow("new date") << "Form2"
                              << "goster1"
                              << "Yeni tarih"
                              << "";
    QTest::newRow("new hour") << "Form2"
                              << "Combo1"
                              << "Yeni saat"
                              << " Yeni saati seçebilirsiniz. ";
    QTest::newRow("edited note") << "Form2"
                                 << "Rich2"
                                 << "Notunuz"
                                 << " Velmorılmış olan notunuz değiştirebilirsiniz. ";
    QTest::newRow("five minutes later")
        << "Form2"
        << "ertele5"
        << "5 dakika ertele"
        << " Görevi şu andan itibaren bu kadar erteler ve değişikliği onaylar. ";
    QTest::newRow("an hour later")
        << "Form2"
        << "ertele60"
        << "1 saat ertele"
        << " Görevi şu andan itibaren bu kadar erteler ve değişikliği onaylar. ";
    QTest::newRow("tomorrow") << "Form2"
                              << "erteleyarin"
                              << "Yarına ertele"
                              << " Görevi yarın aynı saate erteler ve değişikliği onaylar. ";
}

void tst_Accessibility::controlNames() {
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(QString, description);
    EveryWindow all;
    // "formana" maps to the main window and "notformu" to the open reminder. Every other key maps
    // to the reschedule window.
    QWidget* owner = window == "formana"    ? static_cast<QWidget*>(all.main)
                     : window == "notformu" ? static_cast<QWidget*>(all.reminder)
                                            : static_cast<QWidget*>(all.form);
    // This fails when EveryWindow did not end up with two reminders, which leaves the reminder or
    // form pointer null.
    QVERIFY(owner);
    QWidget* widget = child<QWidget>(owner, qPrintable(control));
    QAccessibleInterface* iface = accessible(widget);
    QVERIFY(iface);
    QCOMPARE(iface->text(QAccessible::Name), name);
    if (!description.isEmpty() || control == "Command4")
        QCOMPARE(iface->text(QAccessible::Description), description);
    // Every test ends with VERIFY_PROMPTS on the fixture's prompter. The keyboard tests queue the
    // prompts they expect with expect() beforehand, while these tests queue none.
    VERIFY_PROMPTS(all.f.prompter);
}

void tst_Accessibility::everyControlHasASpokenName() {
    EveryWindow all;
    QVERIFY(all.notice && all.reminder && all.form);
    bool splashLoaded = false;
    SplashWindow splash([&splashLoaded] { splashLoaded = true; });
    splash.show();
    // The edit form of a pending task, with its box "Tekrar" shown.
    all.main->selectTask(0);
    all.main->pendingTasks().editSelectedTask();
    RescheduleWindow* editForm = nullptr;
    // all.form is also a RescheduleWindow, so the edit form is the one whose editing() is true.
    for (RescheduleWindow* form : openRescheduleWindows())
        if (form->editing())
            editForm = form;
    QVERIFY(editForm);
    QStringList bad;
    // All six windows are walked and every failure is gathered before one check, so a single run
    // reports them all. Each line is prefixed with the window's object name.
    for (QWidget* window : {static_cast<QWidget*>(all.main), static_cast<QWidget*>(all.notice),
                            static_cast<QWidget*>(all.reminder), static_cast<QWidget*>(all.form),
                            static_cast<QWidget*>(editForm), static_cast<QWidget*>(&splash)}) {
        QStringList found;
        collectBadNames(accessible(window), found);
        for (const QString& b : found)
            bad << window->objectName() + QStringLiteral(": ") + b;
    }
    QVERIFY2(bad.isEmpty(), qPrintable(bad.join(QLatin1Char('\n'))));
    // The calendar's own controls are there to be named.
    QCalendarWidget* calendar = child<MonthCalendar>(all.main, "goster1")->calendar();
    QCOMPARE(
        accessible(calendar->findChild<QWidget*>("qt_calendar_prevmonth"))->text(QAccessible::Name),
        QStringLiteral("Önceki ay"));
    QCOMPARE(
        accessible(calendar->findChild<QWidget*>("qt_calendar_nextmonth"))->text(QAccessible::Name),
        QStringLiteral("Sonraki ay"));
    VERIFY_PROMPTS(all.f.prompter);
}

void tst_Accessibility::windowsAreWindowsOrDialogs() {
    EveryWindow all;
    // The main window alone has the Window role. Its name is the program's title.
    QCOMPARE(accessible(all.main)->role(), QAccessible::Window);
    QCOMPARE(accessible(all.main)->text(QAccessible::Name), QStringLiteral("Velmorıcı"));
    for (QWidget* dialog : {static_cast<QWidget*>(all.notice), static_cast<QWidget*>(all.reminder),
                            static_cast<QWidget*>(all.form)}) {
        QVERIFY(dialog);
        QCOMPARE(accessible(dialog)->role(), QAccessible::Dialog);
        // A dialog is heard by its title, so a retitled window changes what is said.
        QCOMPARE(accessible(dialog)->text(QAccessible::Name), dialog->windowTitle());
    }
    SplashWindow splash([] {});
    // The splash is checked without being shown.
    QCOMPARE(accessible(&splash)->role(), QAccessible::Dialog);
    VERIFY_PROMPTS(all.f.prompter);
}

void tst_Accessibility::listHasOneItemPerTask() {
    ProgramFixture f(at(14, 4, 55));
    f.storeDataFolder();
    // None of these tasks is due on the fixture's day, so no notice or reminder opens and the list
    // holds exactly the three records.
    f.writeTaskFile({"06.12.20261000816", "07.12.20261000817", "08.12.20261000818"});
    MainWindow& w = f.start();
    w.show();
    QAccessibleInterface* list = accessible(child<QListView>(w, "List1"));
    QCOMPARE(list->childCount(), 3);
    QStringList items;
    for (int i = 0; i < list->childCount(); ++i)
        items << list->child(i)->text(QAccessible::Name);
    // Each item is the record's date, " - ", then its four time digits split as hours:minutes, in
    // file order.
    QCOMPARE(items,
             QStringList({"06.12.2026 - 10:00", "07.12.2026 - 10:00", "08.12.2026 - 10:00"}));
    VERIFY_PROMPTS(f.prompter);
}

void tst_Accessibility::repeatingTaskIsSaidToRepeat() {
    ProgramFixture f(at(14, 4, 55));
    f.storeDataFolder();
    f.writeTaskFile({"06.12.20261000816", "07.12.20261000817"});
    // This side file marks a task as repeating. Its line starts with the id 817, which is the id
    // at index 14 of the second record.
    QFile side(f.dataFolder() + "zamanlar.tkr");
    QVERIFY(side.open(QIODevice::WriteOnly));
    side.write("817;Her hafta;07.12.2026;10:00\r\n");
    side.close();
    MainWindow& w = f.start();
    w.show();
    // The view draws " ↻" after a repeating task; a screen reader says it.
    QAccessibleInterface* list = accessible(child<QListView>(w, "List1"));
    QCOMPARE(list->childCount(), 2);
    QCOMPARE(list->child(0)->text(QAccessible::Name), QStringLiteral("06.12.2026 - 10:00"));
    // Only the marked task gets ", yinelenen görev" added to its spoken name. The unmarked one is
    // heard exactly as in the plain list.
    QCOMPARE(list->child(1)->text(QAccessible::Name),
             QStringLiteral("07.12.2026 - 10:00, yinelenen görev"));
    VERIFY_PROMPTS(f.prompter);
}

void tst_Accessibility::dropDownListTellsItsItem() {
    ProgramFixture f(at(14, 4, 55));
    // No data folder is stored, since only the combo box's state matters here.
    MainWindow& w = f.start();
    QAccessibleInterface* hour = accessible(child<QComboBox>(w, "Combo1"));
    QCOMPARE(hour->role(), QAccessible::ComboBox);
    QCOMPARE(hour->text(QAccessible::Name), QStringLiteral("Saat"));
    // The hour box starts at the clock's hour, 14. Its Value, and the whole text its text
    // interface returns, say that hour.
    QCOMPARE(hour->text(QAccessible::Value), QStringLiteral("14"));
    QVERIFY(hour->textInterface());
    QCOMPARE(hour->textInterface()->text(0, hour->textInterface()->characterCount()),
             QStringLiteral("14"));
    QVERIFY(hour->actionInterface());
    // The show-menu action lets a screen reader open the drop-down list.
    QVERIFY(hour->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::showMenuAction()));
    VERIFY_PROMPTS(f.prompter);
}

void tst_Accessibility::reminderIsAnnouncedWithoutTakingTheFocus() {
    ProgramFixture f(at(14, 4, 55));
    f.storeDataFolder();
    // The single task falls due at 14:05. Its note, keyed by id 815, is what the alert must read.
    f.writeTaskFile({"05.12.20261405815"});
    f.writeNote("815", "Diş hekimi");
    MainWindow& w = f.start();
    f.clock.set(at(14, 5, 5));
    w.reminderClock().checkDueTasks();
    ReminderWindow* r = openReminders().value(0);
    QVERIFY(r);
    // The reminder comes up without activating, so the focus stays where the person is working.
    QVERIFY(r->testAttribute(Qt::WA_ShowWithoutActivating));
    // The alert the window shows as it comes up: its date line and its note.
    QStringList alerts;
    QAccessibleInterface* window = accessible(r);
    for (int i = 0; i < window->childCount(); ++i) {
        QAccessibleInterface* c = window->child(i);
        // Invisible alert children are skipped, so only the text actually shown is expected.
        if (c->role() == QAccessible::AlertMessage && !c->state().invisible)
            alerts << c->text(QAccessible::Name);
    }
    QCOMPARE(alerts,
             QStringList{QStringLiteral("05.12.2026 - 14:05 Görevinin içeriği...\nDiş hekimi")});
    VERIFY_PROMPTS(f.prompter);
}

QTEST_MAIN(tst_Accessibility)
#include "tst_accessibility.moc"
