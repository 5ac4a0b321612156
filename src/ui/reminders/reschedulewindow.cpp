#include "ui/reminders/reschedulewindow.h"

#include "core/common/failure.h"
#include "core/common/numeric.h"
#include "core/store/taskloading.h"
#include "core/store/taskrecord.h"
#include "ui/common/namedwidgets.h"
#include "ui/common/notebox.h"
#include "ui/common/programcontext.h"
#include "ui/common/programicon.h"
#include "ui/common/twips.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QGroupBox>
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
    setFixedSize(twipsSize(this, 5145, 4290));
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
    Command1->setGeometry(twipsRect(this, 120, 3750, 2040, 420));
    Label10 = named(new QLabel(QStringLiteral("Not : Tamamlanmayan işlem silinecektir."), this),
                    "Label10");
    Label10->setWordWrap(true);
    Label10->setGeometry(twipsRect(this, 2280, 3720, 2745, 480));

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
    shownNote_ = Rich2->noteText();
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
    }
    Label8->setText(dateText(goster1->selectedDate()));
}

bool RescheduleWindow::confirmChange() {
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
        // A note left as shown is left as its file holds it: a long note
        // is shown cut short, and the file keeps every byte of it.
        if (!isSafeTaskNumber(number))
            throw makeFailure(FailureCode::FileNotFound); // it names no note file
        if (Rich2->noteText() != shownNote_)
            store.writeNote(number, Rich2->noteText());
    } catch (const Failure& failure) {
        reportUnsaved(QStringLiteral("görevin notu"), failure.number(), failure.description);
        return false;
    }
    QByteArray file;
    try {
        // Every line of the task goes (a record its reminder could not take
        // out included) and the new one comes, in one replacement of the
        // file as it is now: an attempt tried again never lists the task
        // twice, and the user's own changes to the file stay.
        file = store.replaceTask(number, record);
    } catch (const Failure& failure) {
        reportUnsaved(QStringLiteral("görev dosyası"), failure.number(), failure.description);
        return false;
    }
    followTaskFile(context_.tasks(), file, context_.clock().now());

    close();
    Q_EMIT rescheduled();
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
