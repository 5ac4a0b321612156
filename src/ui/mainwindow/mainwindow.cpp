#include "ui/mainwindow/mainwindow.h"

#include "ui/common/monthcalendar.h"

#include "core/store/taskrecord.h"
#include "ui/common/notebox.h"
#include "ui/common/programicon.h"
#include "ui/mainwindow/composerpanel.h"
#include "ui/mainwindow/pendingtaskspanel.h"
#include "ui/mainwindow/settingspanel.h"
#include "ui/mainwindow/traypresence.h"
#include "ui/reminders/reminderclock.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

template <typename W> W* named(W* widget, const char* name, const QString& toolTip = {}) {
    widget->setObjectName(QLatin1String(name));
    if constexpr (std::is_base_of_v<QWidget, W>) {
        if (!toolTip.isEmpty())
            widget->setToolTip(toolTip);
    }
    return widget;
}

QLabel* label(QWidget* parent, const char* name, const QString& text, const QString& tip = {}) {
    return named(new QLabel(text, parent), name, tip);
}

QPushButton* button(QWidget* parent, const char* name, const QString& text,
                    const QString& tip = {}) {
    return named(new QPushButton(text, parent), name, tip);
}

} // namespace

MainWindow::MainWindow(Services& services, QWidget* parent) : QWidget(parent), services_(services) {
    setObjectName(QStringLiteral("formana"));
    setWindowTitle(QStringLiteral("Velmorıcı"));
    setWindowIcon(programIcon());
    buildControls();
    tray_ = std::make_unique<TrayPresence>(*this);
    composer_ = std::make_unique<ComposerPanel>(*this);
    pendingList_ = std::make_unique<PendingTasksPanel>(*this);
    reminderClock_ = std::make_unique<ReminderClock>(*this);
    settingsPanel_ = std::make_unique<SettingsPanel>(*this);
}

MainWindow::~MainWindow() = default;

void MainWindow::setVisible(bool visible) {
    if (visible)
        goster1->calendar();
    QWidget::setVisible(visible);
}

void MainWindow::buildControls() {
    const QLocale turkish(QLocale::Turkish, QLocale::Turkey);

    // The note composer.
    frnot = named(new QGroupBox(QStringLiteral(" Notunuz "), this), "frnot");
    Rich1 = named(new NoteBox(frnot, kNoteMaxLength), "Rich1",
                  QStringLiteral("Velmorılmasını istediğiniz notunuzu yazmanız gereken bölüm "
                                 "(Kopyala-yapıştır yapılabilir)."));
    Rich1->setAccessibleName(QStringLiteral("Rich1"));
    Label4 = label(frnot, "Label4", QStringLiteral("0 karakter"),
                   QStringLiteral(" Notunuzun kaç karakter olduğunu gösterir.Notlar 512 karakter "
                                  "ile sınırlandırılmıştır. "));
    goster1 = named(new MonthCalendar(turkish, frnot), "goster1");
    Combo1 =
        named(new QComboBox(frnot), "Combo1", QStringLiteral(" Saati buradan seçebilirsiniz. "));
    Combo2 =
        named(new QComboBox(frnot), "Combo2", QStringLiteral(" Dakikayı buradan seçebilirsiniz. "));
    Combo1->setAccessibleName(QStringLiteral("Combo1"));
    Combo2->setAccessibleName(QStringLiteral("Combo2"));
    Label2 = label(frnot, "Label2", QStringLiteral("Not için kullanılacak tarih ve saat"));
    Label1 = label(frnot, "Label1", QStringLiteral("Tarih ve saat"),
                   QStringLiteral(" Sizin belirlemiş olduğunuz tarih ve saati gösterir. "));
    kaydet1 = button(frnot, "kaydet1", QStringLiteral("Notu kaydet"),
                     QStringLiteral(" Yazdığınız notun görevlere eklenmesini sağlar. "));
    Command1 = button(frnot, "Command1", QStringLiteral("Yeni not"),
                      QStringLiteral(" Yeni not yazmak için not alanını temizler. "));
    ayarresmi = label(frnot, "ayarresmi", QString());
    ayarresmi->setPixmap(programIcon().pixmap(64, 64));
    ayarresmi->setAlignment(Qt::AlignCenter);

    auto* noteLayout = new QGridLayout(frnot);
    noteLayout->addWidget(Rich1, 0, 0, 1, 3);
    noteLayout->addWidget(Label4, 1, 0, 1, 3);
    noteLayout->addWidget(goster1, 2, 0, 1, 3);
    noteLayout->addWidget(Label2, 3, 0, 1, 3);
    noteLayout->addWidget(Combo1, 4, 0);
    noteLayout->addWidget(Combo2, 4, 1);
    noteLayout->addWidget(ayarresmi, 4, 2, 2, 1);
    noteLayout->addWidget(Label1, 5, 0, 1, 2);
    noteLayout->addWidget(kaydet1, 6, 0);
    noteLayout->addWidget(Command1, 6, 1);

    // The pending tasks: one model behind both lists keeps them paired.
    frbekleyen = named(new QGroupBox(QStringLiteral(" Bekleyen görevler "), this), "frbekleyen");
    List1 = named(new QListView(frbekleyen), "List1",
                  QStringLiteral(" Velmorılmak üzere bekleyen görevler burada görülebilir. "));
    List1->setAccessibleName(QStringLiteral("List1"));
    List1->setModel(&tasks_);
    List1->setModelColumn(PendingTasks::DisplayColumn);
    List1->setUniformItemSizes(true);
    List1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    List2 = named(new QListView(frbekleyen), "List2");
    List2->setModel(&tasks_);
    List2->setModelColumn(PendingTasks::RecordColumn);
    List2->setUniformItemSizes(true);
    List2->setVisible(false);
    sil1 = button(frbekleyen, "sil1", QStringLiteral("Sil"),
                  QStringLiteral(" Seçtiğiniz kayıtlı bir görevi siler. "));
    Label7 = label(frbekleyen, "Label7", QStringLiteral("Görev kaydı yok"),
                   QStringLiteral(" Bekleyen kaç görev olduğunu gösterir. "));
    auto* pendingLayout = new QVBoxLayout(frbekleyen);
    pendingLayout->addWidget(List1, 1);
    pendingLayout->addWidget(List2);
    pendingLayout->addWidget(Label7);
    pendingLayout->addWidget(sil1);

    // The settings.
    frayarlar = named(new QGroupBox(QStringLiteral(" Ayarlar "), this), "frayarlar");
    Check1 = named(new QCheckBox(QStringLiteral("Velmorırken ses ile uyar"), frayarlar), "Check1",
                   QStringLiteral(" Notunuz velmorılırken ses ile destek verilmesini istiyorsanız "
                                  "bu kutucuğu işaretlemeli ve ayarla butonuna basmalısınız. "));
    Label8 = label(frayarlar, "Label8", QStringLiteral("Döngü aralığı"));
    Text1 = named(new QLineEdit(QStringLiteral("750"), frayarlar), "Text1",
                  QStringLiteral(" Bu rakamı ses desteği istemişseniz sesin ne kadar uzun süre "
                                 "gelmesini istiyorsanız o kadar artırınız. "));
    Text1->setAccessibleName(QStringLiteral("Text1"));
    Check2 = named(
        new QCheckBox(QStringLiteral("Bilgisayar açılınca Velmorıcı otomatik çalışsın"), frayarlar),
        "Check2",
        QStringLiteral(" Bilgisayarınız açılırken Velmorıcı'nın otomatik olarak "
                       "çalıştırımasını istiyorsanız bu kutucuk işaretlenmeli ve ayarla "
                       "butonuna basılmalıdır. "));
    Command3 = button(frayarlar, "Command3", QStringLiteral("Kaydet"),
                      QStringLiteral(" Ses ile uyarma durumunda yada açılışta çalışma durumunda "
                                     "değişiklik yapılırsa onaylamak için bu butona basmak "
                                     "gereklidir. "));
    Label9 = label(frayarlar, "Label9", QStringLiteral("Veri yolu: "));
    veriyolu = named(new QLineEdit(defaultDataFolder(), frayarlar), "veriyolu");
    veriyolu->setAccessibleName(QStringLiteral("veriyolu"));
    Command4 = button(frayarlar, "Command4", QStringLiteral("Kaydet"));
    Command4->setAccessibleName(QStringLiteral("Command4"));
    Command3->setAccessibleName(QStringLiteral("Command3"));
    auto* settingsLayout = new QGridLayout(frayarlar);
    settingsLayout->addWidget(Check1, 0, 0, 1, 3);
    settingsLayout->addWidget(Label8, 1, 0);
    settingsLayout->addWidget(Text1, 1, 1, 1, 2);
    settingsLayout->addWidget(Check2, 2, 0, 1, 3);
    settingsLayout->addWidget(Command3, 3, 2);
    settingsLayout->addWidget(Label9, 4, 0);
    settingsLayout->addWidget(veriyolu, 4, 1);
    settingsLayout->addWidget(Command4, 4, 2);

    // The clock, the links and the hide button.
    const QString clockTip = QStringLiteral(" Şu anki sistem tarihini ve saatini gösterir. ");
    Label6 = label(this, "Label6", QStringLiteral("Şu an : "), clockTip);
    Label3 = label(this, "Label3", QStringLiteral("Güncel Tarih Saat"), clockTip);
    Label10 = label(this, "Label10", QStringLiteral("Güncelleniyor..."));
    Label10->setVisible(false);
    Label5 = label(this, "Label5", QString());
    Label5->setCursor(Qt::PointingHandCursor);
    Label5->installEventFilter(this);
    Command2 = button(this, "Command2", QStringLiteral("Kutuları temizle ve saklan"),
                      QStringLiteral("Velmorıcı'nın System Tray'a yerleşerek masaüstünden "
                                     "gizlenmesini sağlar. "));
    picture1 = label(this, "picture1", QString());
    picture1->setVisible(false);

    Timer1 = named(new QTimer(this), "Timer1");
    Timer1->setInterval(15000);
    Timer2 = named(new QTimer(this), "Timer2");
    Timer2->setInterval(30000);

    anamenu = named(new QMenu(this), "anamenu");
    mnukorva = named(anamenu->addAction(QString()), "mnukorva");
    mnuemail = named(anamenu->addAction(QString()), "mnuemail");
    mnucik = named(anamenu->addAction(QStringLiteral("Velmorıcıyı tamamen kapat")), "mnucik");

    auto* right = new QVBoxLayout;
    right->addWidget(frbekleyen, 1);
    right->addWidget(frayarlar);
    auto* columns = new QHBoxLayout;
    columns->addWidget(frnot, 1);
    columns->addLayout(right, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Label6);
    bottom->addWidget(Label3);
    bottom->addWidget(Label10);
    bottom->addStretch(1);
    bottom->addWidget(Label5);
    bottom->addWidget(Command2);
    auto* main = new QVBoxLayout(this);
    main->addLayout(columns, 1);
    main->addLayout(bottom);
    main->addWidget(picture1);
}

void MainWindow::applyLayout(bool settingsLayout) {
    frayarlar->setEnabled(settingsLayout);
    frnot->setEnabled(!settingsLayout);
    frbekleyen->setEnabled(!settingsLayout);
    ayarresmi->setVisible(settingsLayout);
    Command2->setEnabled(!settingsLayout);
}

void MainWindow::takeDataFolderFromBox() {
    store_.setFolder(veriyolu->text());
}

PromptAnswer MainWindow::ask(const Prompt& prompt) {
    return ::ask(services_.prompter, applicationTitle_, prompt);
}

int MainWindow::listIndex() const {
    const QModelIndex current = List1->currentIndex();
    if (!current.isValid() || !List1->selectionModel()->isSelected(current))
        return -1;
    return current.row();
}

void MainWindow::setListIndex(int position) {
    if (position < 0 || position >= tasks_.count()) {
        List1->selectionModel()->clear();
        return;
    }
    List1->setCurrentIndex(tasks_.index(position, PendingTasks::DisplayColumn));
}

void MainWindow::writeCountRecorded() {
    Label7->setText(countCaptionRecorded(tasks_.count()));
}

void MainWindow::writeCountWaiting() {
    Label7->setText(countCaptionWaiting(tasks_.count()));
}

void MainWindow::closeEvent(QCloseEvent* event) {
    tray_->Form_QueryUnload(event);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Label5 && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        tray_->Label5_Click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
