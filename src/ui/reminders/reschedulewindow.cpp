#include "ui/reminders/reschedulewindow.h"

#include "core/common/failure.h"
#include "core/common/logging.h"
#include "core/common/numeric.h"
#include "core/store/taskrecord.h"
#include "ui/common/namedwidgets.h"
#include "ui/common/notebox.h"
#include "ui/common/programcontext.h"
#include "ui/common/programicon.h"
#include "ui/common/repeatchoice.h"
#include "ui/common/twips.h"
#include "ui/reminders/snoozerow.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>

namespace {

QString twoDigitItem(int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

RescheduleWindow::RescheduleWindow(ProgramContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window), context_(context) {
    setObjectName(QStringLiteral("Form2"));
    setAttribute(Qt::WA_DeleteOnClose);
    // No border and no title bar: the caption is never shown, but it names
    // the window for the window manager and the accessibility tools.
    setWindowTitle(QStringLiteral("Görev değişikliği"));
    setWindowIcon(programIcon());
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setFixedSize(twipsSize(this, 5145, 4770));
    // The window's controls are placed in twips for a small dialog font;
    // with a larger desktop font the texts would no longer fit them.
    QFont dialogFont = font();
    dialogFont.setPointSizeF(std::min(dialogFont.pointSizeF(), 8.0));
    setFont(dialogFont);

    Label1 = named(new QLabel(QStringLiteral("Silmek istemediğiniz görev için değişiklik "
                                             "yapabilirsiniz!"),
                              this),
                   "Label1");
    Label1->setGeometry(twipsRect(this, 120, 90, 4905, 255));

    goster1 = named(new QCalendarWidget(this), "goster1");
    goster1->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    goster1->setFirstDayOfWeek(Qt::Monday);
    goster1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    goster1->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    goster1->setAccessibleName(QStringLiteral("goster1"));
    goster1->setGeometry(twipsRect(this, 120, 420, 2640, 2370));

    Label5 = named(new QLabel(QStringLiteral("Görev no"), this), "Label5");
    Label5->setGeometry(twipsRect(this, 2880, 420, 960, 255));
    Label2 = named(new QLabel(QString(), this), "Label2",
                   QStringLiteral(" İlgili notun görev numarası. Velmorıcı notlarınızı görev "
                                  "numaraları ile takip eder. "));
    Label2->setGeometry(twipsRect(this, 3840, 420, 1185, 255));
    Label6 = named(new QLabel(QStringLiteral("Tarihi"), this), "Label6");
    Label6->setGeometry(twipsRect(this, 2880, 720, 960, 255));
    Label3 = named(new QLabel(QString(), this), "Label3", QStringLiteral(" İlgili notun tarihi. "));
    Label3->setGeometry(twipsRect(this, 3840, 720, 1185, 255));
    Label7 = named(new QLabel(QStringLiteral("Saati"), this), "Label7");
    Label7->setGeometry(twipsRect(this, 2880, 1020, 960, 255));
    Label4 = named(new QLabel(QString(), this), "Label4",
                   QStringLiteral(" İlgili notun saat ve dakikası. "));
    Label4->setGeometry(twipsRect(this, 3840, 1020, 1185, 255));

    Frame1 = named(new QGroupBox(QStringLiteral(" Zamanlama Değişikliği "), this), "Frame1");
    Frame1->setGeometry(twipsRect(this, 2880, 1350, 2145, 1440));
    Combo1 = named(new QComboBox(Frame1), "Combo1", QStringLiteral(" Yeni saati seçebilirsiniz. "));
    Combo1->setAccessibleName(QStringLiteral("Combo1"));
    Combo1->setGeometry(twipsRect(Frame1, 105, 330, 930, 330));
    Combo2 =
        named(new QComboBox(Frame1), "Combo2", QStringLiteral(" Yeni dakikayı seçebilirsiniz. "));
    Combo2->setAccessibleName(QStringLiteral("Combo2"));
    Combo2->setGeometry(twipsRect(Frame1, 1110, 330, 930, 330));
    Label8 = named(new QLabel(QStringLiteral("Yeni tarih"), Frame1), "Label8",
                   QStringLiteral(" Seçtiğiniz yeni not tarihi. "));
    Label8->setGeometry(twipsRect(Frame1, 105, 750, 1935, 255));
    Label9 = named(new QLabel(QStringLiteral("Yeni saat"), Frame1), "Label9",
                   QStringLiteral(" Seçtiğiniz yeni not saati ve dakikası. "));
    Label9->setGeometry(twipsRect(Frame1, 105, 1050, 1935, 255));

    Rich2 = named(new NoteBox(this), "Rich2",
                  QStringLiteral(" Velmorılmış olan notunuz değiştirebilirsiniz. "));
    Rich2->setAccessibleName(QStringLiteral("Rich2"));
    Rich2->setGeometry(twipsRect(this, 120, 2880, 4905, 780));

    Command1 = named(new QPushButton(QStringLiteral("&Değişikliği Onayla"), this), "Command1",
                     QStringLiteral(" Yaptığınız değişikliklerin değiştirilmiş şekli ile görvlere "
                                    "eklenmesini sağlar. "));
    Command1->setGeometry(twipsRect(this, 120, 4230, 2040, 420));
    Label10 = named(new QLabel(QStringLiteral("Not : Tamamlanmayan işlem silinecektir."), this),
                    "Label10");
    Label10->setWordWrap(true);
    Label10->setGeometry(twipsRect(this, 2280, 4200, 2745, 480));
    // The postponements sit above the confirmation; the edit form's repeat
    // box takes the warning's place, which the edit form has no use for.
    erteleme = new SnoozeRow(this);
    erteleme->setGeometry(twipsRect(this, 120, 3720, 4905, 375));
    tekrar = new RepeatChoice(this);
    tekrar->setGeometry(twipsRect(this, 2280, 4245, 2745, 345));
    tekrar->setVisible(false);
    connect(erteleme, &SnoozeRow::stepChosen, this, &RescheduleWindow::snooze);

    connect(Combo1, &QComboBox::currentIndexChanged, this, &RescheduleWindow::writePendingChange);
    connect(Combo2, &QComboBox::currentIndexChanged, this, &RescheduleWindow::writePendingChange);
    connect(goster1, &QCalendarWidget::clicked, this, &RescheduleWindow::questionPickedDate);
    connect(Command1, &QPushButton::clicked, this, &RescheduleWindow::confirmChange);

    load();
}

void RescheduleWindow::showTask(const TaskRecord& task, const QString& note) {
    task_ = task;
    Label2->setText(task.numberText);
    Label3->setText(task.dateText);
    Label4->setText(task.hourText + QLatin1Char(':') + task.minuteText);
    Rich2->setNoteText(note);
}

void RescheduleWindow::showTaskForEditing(const TaskRecord& task, const QString& note,
                                          const RepeatRule& rule) {
    showTask(task, note);
    editing_ = true;
    editedRecord_ = task.line();
    editedRule_ = rule;
    Label1->setText(QStringLiteral("Görevi düzenle"));
    Label10->setVisible(false);
    tekrar->setKind(rule.kind);
    tekrar->setVisible(true);
    if (const std::optional<QDate> date = dateFromText(task.dateText))
        pickMoment(*date, wholeNumberOf(task.hourText), wholeNumberOf(task.minuteText));
    // Nothing is at stake in closing this form: it has a title bar with a
    // close box, and Escape closes it too (keyPressEvent).
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
}

void RescheduleWindow::keyPressEvent(QKeyEvent* event) {
    if (editing_ && event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void RescheduleWindow::closeBecauseDue() {
    context_.ask(Prompt{QStringLiteral("Düzenlediğiniz görevin zamanı geldi ve hatırlatması "
                                       "açıldı. Düzenleme kaydedilmeden kapatılıyor."),
                        QStringLiteral("Görevi düzenle"), PromptButtons::Ok,
                        PromptIcon::Information, std::nullopt});
    close();
}

void RescheduleWindow::pickMoment(const QDate& date, int hour, int minute) {
    goster1->setSelectedDate(date);
    {
        const QSignalBlocker hours(Combo1);
        const QSignalBlocker minutes(Combo2);
        Combo1->setCurrentIndex(hour);
        Combo2->setCurrentIndex(minute);
    }
    writePendingChange();
}

bool RescheduleWindow::snooze(SnoozeStep step) {
    const WallTime target = snoozeTarget(step, context_.clock().now());
    pickMoment(target.date, target.time.hour(), target.time.minute());
    return confirmChange();
}

bool RescheduleWindow::confirmPastMoment() {
    const std::optional<QDate> date = dateFromText(Label8->text());
    const QString time = Label9->text();
    if (!date || time.size() != 4)
        return true;
    const QDateTime now = context_.clock().now();
    const QStringView hour = QStringView(time).left(2);
    const QStringView minute = QStringView(time).mid(2, 2);
    const bool currentMinute = *date == now.date() && wholeNumberOf(hour) == now.time().hour() &&
                               wholeNumberOf(minute) == now.time().minute();
    if (!currentMinute && !isPastTask(*date, hour, minute, now))
        return true;
    if (*date < now.date() && *date == pastDateAccepted_)
        return true;
    // A moment already gone would bring the reminder straight back, or, on
    // an earlier day, never.
    const PromptAnswer answer = context_.ask(
        Prompt{QStringLiteral("Geçmişteki bir tarihi sectiniz!"), QStringLiteral("Emin misiniz?"),
               PromptButtons::YesNo, PromptIcon::Exclamation, PromptAnswer::No});
    return answer == PromptAnswer::Yes;
}

void RescheduleWindow::load() {
    {
        // Filling the lists is no pick of the user's.
        const QSignalBlocker hours(Combo1);
        const QSignalBlocker minutes(Combo2);
        for (int hour = 0; hour < 24; ++hour)
            Combo1->addItem(twoDigitItem(hour));
        for (int minute = 0; minute < 60; ++minute)
            Combo2->addItem(twoDigitItem(minute));
        Combo1->setCurrentIndex(-1);
        Combo2->setCurrentIndex(-1);
    }
    const Clock& clock = context_.clock();
    goster1->setSelectedDate(clock.now().date());
    const QString time = clockText(clock);
    Combo1->setCurrentIndex(wholeNumberOf(time.left(2)));
    Combo2->setCurrentIndex(wholeNumberOf(time.mid(3, 2)));
    writePendingChange();
}

void RescheduleWindow::writePendingChange() {
    Label8->setText(dateText(goster1->selectedDate()));
    Label9->setText(Combo1->currentText() + Combo2->currentText());
}

void RescheduleWindow::questionPickedDate() {
    const QDate today = context_.clock().now().date();
    if (goster1->selectedDate() < today) {
        const PromptAnswer answer = context_.ask(Prompt{
            QStringLiteral("Geçmişteki bir tarihi sectiniz!"), QStringLiteral("Emin misiniz?"),
            PromptButtons::YesNo, PromptIcon::Exclamation, PromptAnswer::No});
        if (answer != PromptAnswer::Yes) {
            goster1->setSelectedDate(today);
            return;
        }
        pastDateAccepted_ = goster1->selectedDate();
    }
    Label8->setText(dateText(goster1->selectedDate()));
}

bool RescheduleWindow::confirmChange() {
    if (!confirmPastMoment())
        return false;
    if (editing_)
        return confirmEdit();
    const QString number = task_.numberText;
    const QString record = Label8->text() + Label9->text() + number;
    TaskStore& store = context_.store();

    // The note is written before the task file. Every record in the task file
    // then has a note holding what the user confirmed, and a failure at any
    // write leaves the lists as they were: a failed note write changes
    // nothing, and a failed task file write leaves only the edited note in
    // the task's own note file, with no record yet. So the confirmation can
    // be tried again as often as needed without the task ever being listed
    // twice or listed with its old note.
    try {
        store.writeNote(number, Rich2->noteText());
    } catch (const Failure& failure) {
        reportUnsaved(QStringLiteral("görevin notu"), failure.number(), failure.description);
        return false;
    }
    try {
        // Rewriting first makes the file hold exactly the lists again, so a
        // record appended by an earlier, failed attempt cannot stay twice.
        store.rewriteListed(context_.tasks().entries());
        store.appendRecord(record);
    } catch (const Failure& failure) {
        reportUnsaved(QStringLiteral("görev dosyası"), failure.number(), failure.description);
        return false;
    }
    context_.tasks().insertSorted(TaskRecord::fromLine(record).display(), record);

    close();
    Q_EMIT rescheduled();
    return true;
}

bool RescheduleWindow::confirmEdit() {
    PendingTasks& tasks = context_.tasks();
    TaskStore& store = context_.store();
    RepeatBook& repeats = context_.repeats();
    const QString number = task_.numberText;
    int position = -1;
    for (int p = 0; p < tasks.count() && position < 0; ++p)
        if (tasks.record(p) == editedRecord_)
            position = p;
    if (position < 0) {
        // Deleted from the list meanwhile: writing would bring it back.
        context_.ask(Prompt{QStringLiteral("Bu görev artık bekleyen görevler arasında değil. "
                                           "Değişiklik kaydedilmedi."),
                            QStringLiteral("Görevi düzenle"), PromptButtons::Ok,
                            PromptIcon::Exclamation, std::nullopt});
        close();
        return false;
    }
    const QString record = Label8->text() + Label9->text() + number;
    const TaskRecord moved = TaskRecord::fromLine(record);
    RepeatRule rule = editedRule_;
    const RepeatKind kind = tekrar->kind();
    if (kind != editedRule_.kind || record != editedRecord_) {
        // A changed rule or moment starts the series afresh from the new one.
        rule = RepeatRule{kind, dateFromText(moved.dateText).value_or(QDate()),
                          QTime(wholeNumberOf(moved.hourText), wholeNumberOf(moved.minuteText))};
    }

    // The note first, as everywhere; then a new or changed rule, the task
    // file, and last the removal of a rule given up. A stop between two steps
    // leaves the task listed once, with its old rule or its new one.
    try {
        store.writeNote(number, Rich2->noteText());
    } catch (const Failure& failure) {
        reportUnsaved(QStringLiteral("görevin notu"), failure.number(), failure.description);
        return false;
    }
    if (rule.repeats()) {
        try {
            repeats.setRule(store, number, rule);
        } catch (const Failure& failure) {
            reportUnsaved(QStringLiteral("tekrar dosyası"), failure.number(), failure.description);
            return false;
        }
    }
    QVector<PendingEntry> entries = tasks.entries();
    entries.removeAt(position);
    entries.append(PendingEntry(moved.display(), record));
    sortPendingEntries(entries);
    try {
        store.rewriteListed(entries);
    } catch (const Failure& failure) {
        reportUnsaved(QStringLiteral("görev dosyası"), failure.number(), failure.description);
        return false;
    }
    tasks.removeAt(position);
    tasks.insertSorted(moved.display(), record);
    if (!rule.repeats()) {
        try {
            repeats.removeRule(store, number);
        } catch (const Failure& failure) {
            // The record and note are written; the rule left behind only
            // keeps the task repeating, and the box "Tekrar" shows it so.
            qCDebug(lcReminders) << "rule of task" << number
                                 << "left in place:" << failure.number();
        }
    }
    close();
    Q_EMIT edited();
    return true;
}

void RescheduleWindow::reportUnsaved(const QString& what, int code, const QString& description) {
    context_.ask(Prompt{QStringLiteral("Değişiklik kaydedilemedi: %1 yazılamadı!\r\n"
                                       "Hata no : %2 - %3\r\n"
                                       "Görev bu pencerede bekliyor. Veri kaynağını kontrol edip "
                                       "değişikliği yeniden onaylayabilirsiniz.")
                            .arg(what)
                            .arg(code)
                            .arg(description),
                        std::nullopt, PromptButtons::Ok, PromptIcon::Critical, std::nullopt});
}

void RescheduleWindow::showOnTopWithoutActivation(QScreen* screen) {
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setAttribute(Qt::WA_ShowWithoutActivating, true);
    // Centred on the screen of the main window, which is hidden by now.
    if (screen) {
        QRect placed = rect();
        placed.moveCenter(screen->availableGeometry().center());
        move(placed.topLeft());
    }
    show();
}
