#include "ui/reminders/reminderwindow.h"

#include "core/reminders/skipfailure.h"
#include "core/store/taskstore.h"
#include "ui/common/accessibility.h"
#include "ui/common/defaultbuttons.h"
#include "ui/common/notebox.h"
#include "ui/common/placement.h"
#include "ui/common/programcontext.h"
#include "ui/common/programicon.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

ReminderWindow::ReminderWindow(ProgramContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window), context_(context) {
    setObjectName(QStringLiteral("notformu"));
    setAccessibleRole(this, QAccessible::Dialog);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Notunuz var"));
    setWindowIcon(programIcon());
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    Label2 = new QLabel(QStringLiteral("Not Bilgileri"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setToolTip(QStringLiteral(" İlgili notun tarih ve saatidir. "));
    Label1 = new QLabel(QStringLiteral("Not Bilgileri"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setVisible(false);
    Text1 = new NoteBox(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setAccessibleName(QStringLiteral("Not"));
    Text1->setNoteText(QStringLiteral("Not"));
    Text1->setToolTip(QStringLiteral(" Velmorılmasını istediğiniz notunuz. "));
    Text1->setStyleSheet(QStringLiteral("QPlainTextEdit { color: white; background: black; }"));
    // Room for a note of a few lines, measured in the desktop's own font.
    const QFontMetrics metrics(Text1->font());
    Text1->setMinimumSize(metrics.averageCharWidth() * 46, metrics.lineSpacing() * 8);
    Label2->setBuddy(Text1);
    Command1 = new QPushButton(QStringLiteral("&Sil"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setToolTip(QStringLiteral(" Bu butona basarak notu silerseniz bir daha size "
                                        "velmorılmayacak ve tamamen silinecektir. "));
    Command2 = new QPushButton(QStringLiteral("&Değiştir/Ertele"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setToolTip(QStringLiteral(" Bu butona basarak ilgili görev ile ilgili herşeyi "
                                        "değiştirebilirsiniz. "));
    // Heard, not seen: a screen reader announces the reminder through it.
    announcement_ = new QWidget(this);
    announcement_->setObjectName(QStringLiteral("announcement"));
    setAccessibleRole(announcement_, QAccessible::AlertMessage);
    announcement_->setFixedSize(0, 0);
    announcement_->setVisible(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command1);
    buttons->addStretch(1);
    buttons->addWidget(Command2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label2);
    layout->addWidget(Label1);
    layout->addWidget(Text1, 1);
    layout->addLayout(buttons);
    // A fixed window, sized by its contents in the desktop's font.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(Command1, Text1);
    setTabOrder(Text1, Command2);
    Command1->setFocus();
    auto* defaults = new DefaultButtons(this);
    defaults->setDefault(this, Command1);

    connect(Command1, &QPushButton::clicked, this, &ReminderWindow::deleteTask);
    connect(Command2, &QPushButton::clicked, this, &ReminderWindow::handOverForRescheduling);
}

void ReminderWindow::showTask(const TaskRecord& task, const QString& note) {
    task_ = task;
    Label1->setText(task.line());
    Label2->setText(task.dateText + QStringLiteral(" - ") + task.hourText + QLatin1Char(':') +
                    task.minuteText + QStringLiteral(" Görevinin içeriği..."));
    Text1->setNoteText(note);
    // What a screen reader reads out with the window's title.
    setAccessibleDescription(Label2->text() + QLatin1Char('\n') +
                             QString(note).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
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
    // A reminder's place is its slot in the reminder clock's cascade; the
    // start-up notice comes up where the pointer is.
    if (noticeMode())
        placeOnPointerScreen();
    show();
    keepOnScreenOnceFramed(this);
    announceReminder();
}

void ReminderWindow::placeOnPointerScreen() {
    // The reminders of one minute come up together; each steps down from
    // the one before, so every one can be seen.
    int earlier = 0;
    for (QWidget* other : QApplication::topLevelWidgets()) {
        const auto* reminder = qobject_cast<ReminderWindow*>(other);
        if (reminder && reminder != this && reminder->isVisible() &&
            reminder->noticeMode() == noticeMode() && reminder->task_.dateText == task_.dateText &&
            reminder->task_.hourText == task_.hourText &&
            reminder->task_.minuteText == task_.minuteText)
            ++earlier;
    }
    QScreen* screen = screenUnderPointer();
    if (!screen)
        return;
    setScreen(screen);
    adjustSize();
    const QMargins margins = frameMargins(this);
    const int step = margins.top() > 0 ? margins.top() : fontMetrics().height() * 2;
    move(cascadePosition(screen->availableGeometry(), size().grownBy(margins), earlier, step));
}

void ReminderWindow::announceReminder() {
    // An alert a screen reader speaks at once, while the focus stays with
    // whatever the user is doing.
    const QString heading = noticeMode() ? windowTitle() : Label2->text();
    announcement_->setAccessibleName(heading + QLatin1Char('\n') + Text1->noteText());
    announcement_->setVisible(false);
    announcement_->setVisible(true);
}

void ReminderWindow::callForAttention() {
    // The window comes up without the focus, so the window manager marks it
    // until it is activated. Screen readers hear it through
    // announceReminder(), once.
    QApplication::alert(this, 0);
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
    // Only once the note is gone is the task no longer held for a restart.
    runSkippingFailure([this] { context_.store().releaseRaised(task_.numberText); });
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
