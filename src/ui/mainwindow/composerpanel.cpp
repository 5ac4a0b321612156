#include "ui/mainwindow/composerpanel.h"

#include "core/reminders/skipfailure.h"
#include "core/store/notetext.h"
#include "core/store/taskprompts.h"
#include "core/store/taskrecord.h"
#include "ui/common/monthcalendar.h"
#include "ui/common/namedwidgets.h"
#include "ui/common/notebox.h"
#include "ui/common/programcontext.h"
#include "ui/common/programicon.h"
#include "ui/common/repeatchoice.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>

namespace {

QString twoDigitItem(int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

ComposerPanel::ComposerPanel(ProgramContext& context, QWidget* parent)
    : QGroupBox(QStringLiteral(" Notunuz "), parent), context_(context) {
    setObjectName(QStringLiteral("frnot"));
    const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    Rich1 = named(new NoteBox(this, kNoteMaxLength), "Rich1",
                  QStringLiteral("Velmorılmasını istediğiniz notunuzu yazmanız gereken bölüm "
                                 "(Kopyala-yapıştır yapılabilir)."));
    Rich1->setAccessibleName(QStringLiteral("Notunuz"));
    Label4 = label(this, "Label4", QStringLiteral("0 karakter"),
                   QStringLiteral(" Notunuzun kaç karakter olduğunu gösterir.Notlar 512 karakter "
                                  "ile sınırlandırılmıştır. "));
    goster1 = named(new MonthCalendar(turkish, this), "goster1");
    goster1->setAccessibleName(QStringLiteral("Not tarihi"));
    Combo1 =
        named(new QComboBox(this), "Combo1", QStringLiteral(" Saati buradan seçebilirsiniz. "));
    Combo2 =
        named(new QComboBox(this), "Combo2", QStringLiteral(" Dakikayı buradan seçebilirsiniz. "));
    Combo1->setAccessibleName(QStringLiteral("Saat"));
    Combo2->setAccessibleName(QStringLiteral("Dakika"));
    Combo1->view()->setAccessibleName(Combo1->accessibleName());
    Combo2->view()->setAccessibleName(Combo2->accessibleName());
    Label2 = label(this, "Label2", QStringLiteral("Not için kullanılacak tarih ve saat"));
    Label1 = label(this, "Label1", QStringLiteral("Tarih ve saat"),
                   QStringLiteral(" Sizin belirlemiş olduğunuz tarih ve saati gösterir. "));
    // Made before the buttons: Tab goes from the minute to how the task
    // repeats, then to "Notu kaydet".
    tekrar = new RepeatChoice(this);
    kaydet1 = button(this, "kaydet1", QStringLiteral("Notu kaydet"),
                     QStringLiteral(" Yazdığınız notun görevlere eklenmesini sağlar. "));
    Command1 = button(this, "Command1", QStringLiteral("Yeni not"),
                      QStringLiteral(" Yeni not yazmak için not alanını temizler. "));
    // The keys a user expects: Ctrl+S saves, Ctrl+N starts a new note.
    kaydet1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    Command1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    ayarresmi = label(this, "ayarresmi", QString());
    ayarresmi->setPixmap(programIcon().pixmap(64, 64));
    ayarresmi->setAccessibleName(QStringLiteral("Ayarlar resmi"));
    ayarresmi->setAlignment(Qt::AlignCenter);

    auto* layout = new QGridLayout(this);
    layout->addWidget(Rich1, 0, 0, 1, 3);
    layout->addWidget(Label4, 1, 0, 1, 3);
    layout->addWidget(goster1, 2, 0, 1, 3);
    layout->addWidget(Label2, 3, 0, 1, 3);
    layout->addWidget(Combo1, 4, 0);
    layout->addWidget(Combo2, 4, 1);
    layout->addWidget(ayarresmi, 4, 2, 2, 1);
    layout->addWidget(Label1, 5, 0, 1, 2);
    layout->addWidget(tekrar, 6, 0, 1, 2);
    layout->addWidget(kaydet1, 7, 0);
    layout->addWidget(Command1, 7, 1);

    connect(Combo1, &QComboBox::currentIndexChanged, this, &ComposerPanel::writeDateTimeCaption);
    connect(Combo2, &QComboBox::currentIndexChanged, this, &ComposerPanel::writeDateTimeCaption);
    // Only a date the user clicks is questioned; dates set by the program
    // (start-up, the list rebuild, a No answer) pass silently.
    connect(goster1, &MonthCalendar::clicked, this, &ComposerPanel::questionPickedDate);
    connect(Rich1, &QPlainTextEdit::textChanged, this, &ComposerPanel::countNoteLength);
    connect(Command1, &QPushButton::clicked, this, &ComposerPanel::startNewNote);
    connect(kaydet1, &QPushButton::clicked, this, &ComposerPanel::saveTask);
}

void ComposerPanel::fillTimeLists(const QDateTime& now) {
    Combo1->clear();
    Combo2->clear();
    for (int hour = 0; hour < 24; ++hour)
        Combo1->addItem(twoDigitItem(hour));
    for (int minute = 0; minute < 60; ++minute)
        Combo2->addItem(twoDigitItem(minute));
    goster1->setSelectedDate(now.date());
    Combo1->setCurrentIndex(now.time().hour());
    Combo2->setCurrentIndex(now.time().minute());
    writeDateTimeCaption();
}

void ComposerPanel::setDate(const QDate& date) {
    goster1->setSelectedDate(date);
    // The caption shows what a save will use.
    writeDateTimeCaption();
}

void ComposerPanel::returnToToday(const QDate& today) {
    const bool writing = !Rich1->noteText().isEmpty() || window()->isVisible();
    if (writing || goster1->selectedDate() == today)
        return;
    goster1->setSelectedDate(today);
    writeDateTimeCaption();
}

void ComposerPanel::showSettingsPicture(bool shown) {
    ayarresmi->setVisible(shown);
}

void ComposerPanel::makeCalendar() {
    if (goster1->isMade())
        return;
    // Made last, the calendar would come last in the tab order; it belongs
    // between the note and the hour.
    QCalendarWidget* calendar = goster1->calendar();
    QWidget* days = calendar->focusProxy() ? calendar->focusProxy() : calendar;
    setTabOrder(Rich1, calendar);
    setTabOrder(calendar, days);
    setTabOrder(days, Combo1);
}

QPushButton* ComposerPanel::saveButton() const {
    return kaydet1;
}

QString ComposerPanel::noteText() const {
    return Rich1->noteText();
}

void ComposerPanel::setNoteText(const QString& text) {
    Rich1->setNoteText(text);
}

void ComposerPanel::clearNote() {
    Rich1->clear();
}

void ComposerPanel::showDueNote(const QString& note) {
    const QString shown = Rich1->noteText();
    if (!shown.isEmpty() && shown != dueNote_)
        return;
    Rich1->setNoteText(note);
    dueNote_ = Rich1->noteText();
}

void ComposerPanel::clearDueNote() {
    const QString shown = Rich1->noteText();
    if (!shown.isEmpty() && shown == dueNote_)
        Rich1->setNoteText(QString());
    dueNote_.clear();
}

void ComposerPanel::focusNote() {
    Rich1->setFocus();
}

void ComposerPanel::writeDateTimeCaption() {
    captionDate_ = goster1->selectedDate();
    Label1->setText(dateText(captionDate_) + QStringLiteral(" ve ") + Combo1->currentText() +
                    QLatin1Char(':') + Combo2->currentText());
}

void ComposerPanel::questionPickedDate() {
    const QDate today = context_.clock().now().date();
    if (goster1->selectedDate() < today) {
        const PromptAnswer answer = context_.ask(pastDatePickedPrompt());
        if (answer != PromptAnswer::Yes) {
            goster1->setSelectedDate(today);
            return;
        }
    }
    writeDateTimeCaption();
}

void ComposerPanel::countNoteLength() {
    const QString note = Rich1->noteText();
    if (note == countedNote_)
        return;
    countedNote_ = note;
    Label4->setText(QString::number(note.size()) + QStringLiteral(" karakter "));
}

void ComposerPanel::startNewNote() {
    Rich1->setNoteText(QString());
    Rich1->setFocus();
    Q_EMIT newNoteStarted();
}

void ComposerPanel::saveTask() {
    // Everything the task is made of is taken at the click: while a question
    // is open the list rebuild may set the calendar back to today, and a
    // reminder may load its own note into the note box. The moment is the
    // one the caption shows, which is what the user sees as chosen.
    const QDate date = captionDate_.isValid() ? captionDate_ : goster1->selectedDate();
    const QString hour = Combo1->currentText();
    const QString minute = Combo2->currentText();
    const QString note = Rich1->noteText();
    const QString dateField = normaliseDateText(dateText(date));
    const RepeatRule rule{tekrar->kind(), date, QTime(hour.toInt(), minute.toInt())};

    const QDateTime now = context_.clock().now();
    const QDate today = now.date();
    // An hour and minute gone by today are as much in the past as an earlier
    // day: such a task would never come up.
    const bool pastDay = date < today;
    if (pastDay || isPastTask(date, hour, minute, now)) {
        const QString moment =
            pastDay ? dateText(date)
                    : dateText(date) + QStringLiteral(" ve ") + hour + QLatin1Char(':') + minute;
        if (context_.ask(pastMomentPrompt(moment)) != PromptAnswer::Yes) {
            goster1->setSelectedDate(today);
            writeDateTimeCaption();
            return;
        }
    }
    if (note.isEmpty()) {
        context_.warn(QStringLiteral("Kayıt yapılamadı.") + QStringLiteral("\n\r") +
                      QStringLiteral("Kayıt yapılacak bilgi bulunamadı."));
        Rich1->setFocus();
        return;
    }
    const PromptAnswer confirmed =
        context_.ask(Prompt{QStringLiteral("Emin misiniz ?"), QStringLiteral("Görevlere Ekle"),
                            PromptButtons::OkCancel, PromptIcon::Information, std::nullopt});
    if (confirmed != PromptAnswer::Ok) {
        Rich1->setFocus();
        return;
    }

    TaskStore& store = context_.store();
    // The note file comes first: a save cut short leaves at worst a note
    // without its record, never a record without its note.
    QString number;
    try {
        number = store.drawTaskNumber(context_.clock().now().time().msecsSinceStartOfDay());
        store.writeNote(number, noteFileText(note));
    } catch (const Failure& failure) {
        context_.ask(saveFailurePrompt(SaveStep::NoteFile, failure, store.folder()));
        Rich1->setFocus();
        return;
    }
    // A repeating task's rule goes in before its record: a save cut short
    // in between leaves a rule of no listed task, which means nothing.
    if (rule.repeats()) {
        try {
            context_.repeats().setRule(store, number, rule);
        } catch (const Failure& failure) {
            store.deleteNote(number);
            context_.ask(saveFailurePrompt(SaveStep::TaskFile, failure, store.folder()));
            Rich1->setFocus();
            return;
        }
    }
    const QString record = recordEntry(dateField, hour, minute, number);
    try {
        store.appendRecord(record);
    } catch (const Failure& failure) {
        // A note without its record would never be listed nor removed.
        // The note goes only with its rule: a number whose note is gone
        // may be drawn again, and must not come with a rule of its own.
        if (runSkippingFailure([&] { context_.repeats().removeRule(store, number); }))
            store.deleteNote(number);
        context_.ask(saveFailurePrompt(SaveStep::TaskFile, failure, store.folder()));
        Rich1->setFocus();
        return;
    }
    context_.tasks().insertSorted(displayEntry(dateField, hour, minute), record);
    Rich1->setNoteText(QString());
    tekrar->setKind(RepeatKind::None);
    Rich1->setFocus();
    Q_EMIT taskSaved();
}
