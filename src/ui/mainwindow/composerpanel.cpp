#include "ui/mainwindow/composerpanel.h"

#include "core/store/notetext.h"
#include "core/store/taskprompts.h"
#include "core/store/taskrecord.h"
#include "ui/common/monthcalendar.h"
#include "ui/common/notebox.h"
#include "ui/mainwindow/mainwindow.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

ComposerPanel::ComposerPanel(MainWindow& main) : QObject(&main), main_(main) {
    connect(main_.Combo1, &QComboBox::currentIndexChanged, this, &ComposerPanel::Combo1_Click);
    connect(main_.Combo2, &QComboBox::currentIndexChanged, this, &ComposerPanel::Combo2_Click);
    // Only a date the user clicks is questioned; dates set by the program
    // (start-up, the list rebuild, a No answer) pass silently.
    connect(main_.goster1, &MonthCalendar::clicked, this, &ComposerPanel::goster1_Click);
    connect(main_.Rich1, &QPlainTextEdit::textChanged, this, &ComposerPanel::Rich1_Change);
    connect(main_.Command1, &QPushButton::clicked, this, &ComposerPanel::Command1_Click);
    connect(main_.kaydet1, &QPushButton::clicked, this, &ComposerPanel::kaydet1_Click);
}

void ComposerPanel::writeDateTimeCaption() {
    main_.Label1->setText(dateText(main_.goster1->selectedDate()) + QStringLiteral(" ve ") +
                          main_.Combo1->currentText() + QLatin1Char(':') +
                          main_.Combo2->currentText());
}

void ComposerPanel::Combo1_Click() {
    writeDateTimeCaption();
}
void ComposerPanel::Combo2_Click() {
    writeDateTimeCaption();
}

void ComposerPanel::goster1_Click() {
    const QDate today = main_.services().clock.now().date();
    if (main_.goster1->selectedDate() < today) {
        const PromptAnswer answer = main_.ask(Prompt{
            QStringLiteral("Geçmişteki bir tarihi sectiniz!"), QStringLiteral("Emin misiniz?"),
            PromptButtons::YesNo, PromptIcon::Exclamation, PromptAnswer::No});
        if (answer != PromptAnswer::Yes) {
            main_.goster1->setSelectedDate(today);
            return;
        }
    }
    writeDateTimeCaption();
}

void ComposerPanel::Rich1_Change() {
    const QString note = main_.Rich1->noteText();
    if (note == countedNote_)
        return;
    countedNote_ = note;
    main_.Label4->setText(QString::number(note.size()) + QStringLiteral(" karakter "));
}

void ComposerPanel::Command1_Click() {
    main_.Rich1->setNoteText(QString());
    main_.Rich1->setFocus();
    main_.setListIndex(-1);
}

void ComposerPanel::kaydet1_Click() {
    // Everything the task is made of is taken at the click: while a question
    // is open the list rebuild may set the calendar back to today, and a
    // reminder may load its own note into the note box.
    const QDate date = main_.goster1->selectedDate();
    const QString hour = main_.Combo1->currentText();
    const QString minute = main_.Combo2->currentText();
    const QString note = main_.Rich1->noteText();
    const QString dateField = normaliseDateText(dateText(date));

    const QDate today = main_.services().clock.now().date();
    if (date < today) {
        const PromptAnswer answer = main_.ask(
            Prompt{dateText(date) + QStringLiteral(" tarihine kayıt yapıyorsunuz!") +
                       QLatin1Char('\r') + QStringLiteral("Bu tarih şu anda geçmişi gösteriyor."),
                   QStringLiteral("Emin misiniz?"), PromptButtons::YesNo, PromptIcon::Exclamation,
                   PromptAnswer::No});
        if (answer != PromptAnswer::Yes) {
            main_.goster1->setSelectedDate(today);
            return;
        }
    }
    if (note.isEmpty()) {
        main_.applicationTitle().warn(main_.services().prompter,
                                      QStringLiteral("Kayıt yapılamadı.") + QStringLiteral("\n\r") +
                                          QStringLiteral("Kayıt yapılacak bilgi bulunamadı."));
        main_.Rich1->setFocus();
        return;
    }
    const PromptAnswer confirmed =
        main_.ask(Prompt{QStringLiteral("Emin misiniz ?"), QStringLiteral("Görevlere Ekle"),
                         PromptButtons::OkCancel, PromptIcon::Information, std::nullopt});
    if (confirmed != PromptAnswer::Ok) {
        main_.Rich1->setFocus();
        return;
    }

    TaskStore& store = main_.store();
    // The note file comes first: a save cut short leaves at worst a note
    // without its record, never a record without its note.
    QString number;
    try {
        number = store.drawTaskNumber(main_.services().clock.now().time().msecsSinceStartOfDay());
        store.writeNote(number, noteFileText(note));
    } catch (const Failure& failure) {
        main_.ask(saveFailurePrompt(SaveStep::NoteFile, failure, store.folder()));
        main_.Rich1->setFocus();
        return;
    }
    const QString record = recordEntry(dateField, hour, minute, number);
    try {
        store.appendRecord(record);
    } catch (const Failure& failure) {
        // A note without its record would never be listed nor removed.
        store.deleteNote(number);
        main_.ask(saveFailurePrompt(SaveStep::TaskFile, failure, store.folder()));
        main_.Rich1->setFocus();
        return;
    }
    main_.tasks().insertSorted(displayEntry(dateField, hour, minute), record);
    main_.Rich1->setNoteText(QString());
    main_.Rich1->setFocus();
    main_.writeCountRecorded();
}
