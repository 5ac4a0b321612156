#include "ui/reminders/reminderwindow.h"

#include "core/reminders/skipfailure.h"
#include "ui/common/notebox.h"
#include "ui/common/programcontext.h"
#include "ui/common/programicon.h"
#include "ui/common/twips.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

ReminderWindow::ReminderWindow(ProgramContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window), context_(context) {
    setObjectName(QStringLiteral("notformu"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Notunuz var"));
    setWindowIcon(programIcon());
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(twipsSize(this, 4710, 3195));

    Label2 = new QLabel(QStringLiteral("Not Bilgileri"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setToolTip(QStringLiteral(" İlgili notun tarih ve saatidir. "));
    Label2->setGeometry(twipsRect(this, 120, 120, 4455, 255));
    Label1 = new QLabel(QStringLiteral("Not Bilgileri"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(twipsRect(this, 120, 120, 4455, 255));
    Label1->setVisible(false);
    Text1 = new NoteBox(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setAccessibleName(QStringLiteral("Text1"));
    Text1->setNoteText(QStringLiteral("Not"));
    Text1->setToolTip(QStringLiteral(" Velmorılmasını istediğiniz notunuz. "));
    Text1->setGeometry(twipsRect(this, 120, 480, 4455, 2175));
    Text1->setStyleSheet(QStringLiteral("QPlainTextEdit { color: white; background: black; }"));
    Command1 = new QPushButton(QStringLiteral("&Sil"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setToolTip(QStringLiteral(" Bu butona basarak notu silerseniz bir daha size "
                                        "velmorılmayacak ve tamamen silinecektir. "));
    Command1->setGeometry(twipsRect(this, 120, 2760, 1215, 375));
    Command2 = new QPushButton(QStringLiteral("&Değiştir/Ertele"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setToolTip(QStringLiteral(" Bu butona basarak ilgili görev ile ilgili herşeyi "
                                        "değiştirebilirsiniz. "));
    Command2->setGeometry(twipsRect(this, 3165, 2760, 1440, 375));
    setTabOrder(Command1, Text1);
    setTabOrder(Text1, Command2);
    Command1->setFocus();

    connect(Command1, &QPushButton::clicked, this, &ReminderWindow::deleteTask);
    connect(Command2, &QPushButton::clicked, this, &ReminderWindow::handOverForRescheduling);
}

void ReminderWindow::showTask(const TaskRecord& task, const QString& note) {
    task_ = task;
    Label1->setText(task.line());
    Label2->setText(task.dateText + QStringLiteral(" - ") + task.hourText + QLatin1Char(':') +
                    task.minuteText + QStringLiteral(" Görevinin içeriği..."));
    Text1->setNoteText(note);
}

bool ReminderWindow::noticeMode() const {
    return Command1->text() == QLatin1String("Tamam");
}

void ReminderWindow::setupNotice(const QString& caption, const QString& text) {
    Command2->setVisible(false);
    Label1->setVisible(false);
    Command1->setText(QStringLiteral("Tamam"));
    setWindowTitle(caption);
    Text1->setNoteText(text);
}

void ReminderWindow::showOnTopWithoutActivation() {
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setAttribute(Qt::WA_ShowWithoutActivating, true);
    show();
}

void ReminderWindow::closeByProgram() {
    closingByProgram_ = true;
    close();
}

void ReminderWindow::deleteTask() {
    if (noticeMode()) {
        closeByProgram();
        return;
    }
    Q_EMIT deletingTask(task_, Text1->noteText());
    // A note file that is already gone is no error: the task is deleted
    // either way, and the window closes as always.
    context_.store().deleteNote(task_.numberText);
    closeByProgram();
    Q_EMIT taskDeleted();
}

void ReminderWindow::handOverForRescheduling() {
    const QString note = Text1->noteText();
    closeByProgram();
    Q_EMIT rescheduleRequested(task_, note);
}

void ReminderWindow::closeEvent(QCloseEvent* event) {
    // The user's close box, the window menu and Alt+F4 are refused; only the
    // program closes the window. When the program ends, the windows go with
    // it without being asked.
    if (!closingByProgram_) {
        event->ignore();
        return;
    }
    event->accept();
}

void ReminderWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && noticeMode())
        Command1->setToolTip(QStringLiteral("Tamam tuşu onaylamak için :)"));
    QWidget::changeEvent(event);
}
