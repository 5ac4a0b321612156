#include "ui/reminders/reschedulewindow.h"

#include "core/common/failure.h"
#include "core/common/logging.h"
#include "core/common/numeric.h"
#include "core/reminders/skipfailure.h"
#include "core/repeat/repeatbook.h"
#include "core/store/pendingtasks.h"
#include "core/store/taskloading.h"
#include "core/store/taskprompts.h"
#include "core/store/taskrecord.h"
#include "core/store/taskstore.h"
#include "ui/common/accessibility.h"
#include "ui/common/defaultbuttons.h"
#include "ui/common/namedwidgets.h"
#include "ui/common/notebox.h"
#include "ui/common/placement.h"
#include "ui/common/programcontext.h"
#include "ui/common/programicon.h"
#include "ui/common/repeatchoice.h"
#include "ui/reminders/reminderclock.h"
#include "ui/reminders/snoozerow.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

namespace {

QString twoDigitItem(int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

RescheduleWindow::RescheduleWindow(ProgramContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window), context_(context) {
    setObjectName(QStringLiteral("Form2"));
    setAccessibleRole(this, QAccessible::Dialog);
    setAttribute(Qt::WA_DeleteOnClose);
    // No border and no title bar: the caption is never shown, but it names
    // the window for the window manager and the accessibility tools.
    setWindowTitle(QStringLiteral("Görev değişikliği"));
    setWindowIcon(programIcon());
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);

    Label1 = named(new QLabel(QStringLiteral("Silmek istemediğiniz görev için değişiklik "
                                             "yapabilirsiniz!"),
                              this),
                   "Label1");
    Label1->setWordWrap(true);

    goster1 = named(new QCalendarWidget(this), "goster1");
    goster1->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    goster1->setFirstDayOfWeek(Qt::Monday);
    goster1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    goster1->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    nameCalendarControls(goster1, QStringLiteral("Yeni tarih"));

    Label5 = named(new QLabel(QStringLiteral("Görev no"), this), "Label5");
    Label2 = named(new QLabel(QString(), this), "Label2",
                   QStringLiteral(" İlgili notun görev numarası. Velmorıcı notlarınızı görev "
                                  "numaraları ile takip eder. "));
    Label6 = named(new QLabel(QStringLiteral("Tarihi"), this), "Label6");
    Label3 = named(new QLabel(QString(), this), "Label3", QStringLiteral(" İlgili notun tarihi. "));
    Label7 = named(new QLabel(QStringLiteral("Saati"), this), "Label7");
    Label4 = named(new QLabel(QString(), this), "Label4",
                   QStringLiteral(" İlgili notun saat ve dakikası. "));

    Frame1 = named(new QGroupBox(QStringLiteral(" Zamanlama Değişikliği "), this), "Frame1");
    Combo1 = named(new QComboBox(Frame1), "Combo1", QStringLiteral(" Yeni saati seçebilirsiniz. "));
    Combo1->setAccessibleName(QStringLiteral("Yeni saat"));
    Combo2 =
        named(new QComboBox(Frame1), "Combo2", QStringLiteral(" Yeni dakikayı seçebilirsiniz. "));
    Combo2->setAccessibleName(QStringLiteral("Yeni dakika"));
    Combo1->view()->setAccessibleName(Combo1->accessibleName());
    Combo2->view()->setAccessibleName(Combo2->accessibleName());
    Label8 = named(new QLabel(QStringLiteral("Yeni tarih"), Frame1), "Label8",
                   QStringLiteral(" Seçtiğiniz yeni not tarihi. "));
    Label9 = named(new QLabel(QStringLiteral("Yeni saat"), Frame1), "Label9",
                   QStringLiteral(" Seçtiğiniz yeni not saati ve dakikası. "));

    Rich2 = named(new NoteBox(this), "Rich2",
                  QStringLiteral(" Velmorılmış olan notunuz değiştirebilirsiniz. "));
    Rich2->setAccessibleName(QStringLiteral("Notunuz"));
    const QFontMetrics metrics(Rich2->font());
    Rich2->setMinimumHeight(metrics.lineSpacing() * 3 + 2 * Rich2->frameWidth() + 8);
    Rich2->setMaximumHeight(metrics.lineSpacing() * 5 + 2 * Rich2->frameWidth() + 8);

    Command1 = named(new QPushButton(QStringLiteral("&Değişikliği Onayla"), this), "Command1",
                     QStringLiteral(" Yaptığınız değişikliklerin değiştirilmiş şekli ile görvlere "
                                    "eklenmesini sağlar. "));
    Label10 = named(new QLabel(QStringLiteral("Not : Tamamlanmayan işlem silinecektir."), this),
                    "Label10");
    Label10->setWordWrap(true);
    erteleme = new SnoozeRow(this);
    // The repeat box belongs to the edit form, beside the new moment.
    tekrar = new RepeatChoice(Frame1);
    tekrar->setVisible(false);

    // The old task beside the calendar, the new moment in its frame below.
    auto* old = new QGridLayout;
    old->addWidget(Label5, 0, 0);
    old->addWidget(Label2, 0, 1);
    old->addWidget(Label6, 1, 0);
    old->addWidget(Label3, 1, 1);
    old->addWidget(Label7, 2, 0);
    old->addWidget(Label4, 2, 1);
    old->setColumnStretch(1, 1);
    auto* frame = new QGridLayout(Frame1);
    frame->addWidget(Combo1, 0, 0);
    frame->addWidget(Combo2, 0, 1);
    frame->addWidget(Label8, 1, 0, 1, 2);
    frame->addWidget(Label9, 2, 0, 1, 2);
    frame->addWidget(tekrar, 3, 0, 1, 2);
    auto* side = new QVBoxLayout;
    side->addLayout(old);
    side->addWidget(Frame1);
    side->addStretch(1);
    auto* middle = new QHBoxLayout;
    middle->addWidget(goster1, 1);
    middle->addLayout(side);
    auto* foot = new QHBoxLayout;
    foot->addWidget(Command1);
    foot->addWidget(Label10, 1);
    // Takes the warning's room in the edit form, which has no warning.
    foot->addStretch(0);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(middle, 1);
    layout->addWidget(Rich2);
    // The postponements sit above the confirmation.
    layout->addWidget(erteleme);
    layout->addLayout(foot);
    // No border to resize it by: the window takes the size its contents
    // need in the desktop's font.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(goster1, Combo1);
    setTabOrder(Combo1, Combo2);
    tekrar->placeInTabOrder(Combo2, Rich2);
    erteleme->placeInTabOrder(Rich2, Command1);
    auto* defaults = new DefaultButtons(this);
    defaults->setDefault(this, Command1);

    connect(Combo1, &QComboBox::currentIndexChanged, this, &RescheduleWindow::writePendingChange);
    connect(Combo2, &QComboBox::currentIndexChanged, this, &RescheduleWindow::writePendingChange);
    connect(goster1, &QCalendarWidget::clicked, this, &RescheduleWindow::questionPickedDate);
    connect(Command1, &QPushButton::clicked, this, &RescheduleWindow::confirmChange);
    connect(erteleme, &SnoozeRow::stepChosen, this, &RescheduleWindow::snooze);

    load();
}

void RescheduleWindow::showTask(const TaskRecord& task, const QString& note) {
    task_ = task;
    Label2->setText(task.numberText);
    Label3->setText(task.dateText);
    Label4->setText(task.hourText + QLatin1Char(':') + task.minuteText);
    Rich2->setNoteText(note);
    shownNote_ = Rich2->noteText();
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
        const PromptAnswer answer = context_.ask(pastDatePickedPrompt());
        if (answer != PromptAnswer::Yes) {
            goster1->setSelectedDate(today);
            return;
        }
    }
    Label8->setText(dateText(goster1->selectedDate()));
}

bool RescheduleWindow::acceptsPastMoment() {
    const std::optional<QDate> date = dateFromText(Label8->text());
    const QString time = Label9->text();
    if (!date || time.size() != 4)
        return true;
    const QString hour = time.left(2);
    const QString minute = time.mid(2, 2);
    // The current minute counts as gone too: a task put back on it would
    // come up again at the next check, as if it had not been moved at all.
    const QDateTime now = context_.clock().now();
    const bool currentMinute = *date == now.date() && wholeNumberOf(hour) == now.time().hour() &&
                               wholeNumberOf(minute) == now.time().minute();
    if (!currentMinute && !isPastTask(*date, hour, minute, now))
        return true;
    return context_.ask(pastMomentPrompt(Label8->text() + QStringLiteral(" ve ") + hour +
                                         QLatin1Char(':') + minute)) == PromptAnswer::Yes;
}

bool RescheduleWindow::confirmChange() {
    // A task moved to a moment already gone would never come up again.
    if (!acceptsPastMoment())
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
    if (!writeEditedNote(number) || !putRecordInTaskFile(number, record))
        return false;
    // Pending again: no longer held for a restart.
    runSkippingFailure([&] { store.releaseRaised(number); });

    closingByProgram_ = true;
    close();
    Q_EMIT rescheduled();
    return true;
}

bool RescheduleWindow::writeEditedNote(const QString& number) {
    try {
        // A note left as shown is left as its file holds it: a long note
        // is shown cut short, and the file keeps every byte of it; a note
        // that could not be read keeps its file unless the user wrote anew.
        if (!isSafeTaskNumber(number))
            throw makeFailure(FailureCode::FileNotFound); // it names no note file
        if (Rich2->noteText() != shownNote_)
            context_.store().writeNote(number, Rich2->noteText());
    } catch (const Failure& failure) {
        reportUnsaved(QStringLiteral("görevin notu"), failure.number(), failure.description);
        return false;
    }
    return true;
}

bool RescheduleWindow::putRecordInTaskFile(const QString& number, const QString& record) {
    QByteArray file;
    try {
        // Every line of the task goes (a record its reminder could not take
        // out included) and the new one comes, in one replacement of the
        // file as it is now: an attempt tried again never lists the task
        // twice, and the user's own changes to the file stay.
        file = context_.store().replaceTask(number, record);
    } catch (const Failure& failure) {
        reportUnsaved(QStringLiteral("görev dosyası"), failure.number(), failure.description);
        return false;
    }
    followTaskFile(context_.tasks(), file, context_.clock().now());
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
    if (!writeEditedNote(number))
        return false;
    if (rule.repeats()) {
        try {
            repeats.setRule(store, number, rule);
        } catch (const Failure& failure) {
            reportUnsaved(QStringLiteral("tekrar dosyası"), failure.number(), failure.description);
            return false;
        }
    }
    if (!putRecordInTaskFile(number, record))
        return false;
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

void RescheduleWindow::closeEvent(QCloseEvent* event) {
    // The edit form's task is still pending: closing it loses nothing.
    if (closingByProgram_ || editing_) {
        event->accept();
        return;
    }
    // Closed from outside (the window manager's close, Alt+F4), the task is
    // lost: the user says so first.
    const PromptAnswer answer = context_.ask(
        Prompt{QStringLiteral("Not : Tamamlanmayan işlem silinecektir.") + QLatin1Char('\r') +
                   Label3->text() + QStringLiteral(" - ") + Label4->text() +
                   QStringLiteral(" tarihli görev silinsin mi?"),
               windowTitle(), PromptButtons::YesNo, PromptIcon::Exclamation, PromptAnswer::No});
    if (answer != PromptAnswer::Yes) {
        event->ignore();
        return;
    }
    runSkippingFailure([this] { context_.store().releaseRaised(task_.numberText); });
    closingByProgram_ = true;
    event->accept();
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
        setScreen(screen);
        adjustSize();
        QRect placed = rect();
        placed.moveCenter(screen->availableGeometry().center());
        move(keptInside(screen->availableGeometry(), size(), placed.topLeft()));
    }
    show();
    keepOnScreenOnceFramed(this);
}
