#include "ui/mainwindow/settingspanel.h"

#include "core/common/failure.h"
#include "core/common/numeric.h"
#include "core/settings/autostart.h"
#include "core/settings/intervalcheck.h"
#include "core/settings/settingsstore.h"
#include "ui/common/defaultbuttons.h"
#include "ui/common/namedwidgets.h"
#include "ui/common/programcontext.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kChangeTitle = QStringLiteral("Data konumu değişikliği");

// A user's click moves a box between ticked and unticked only. A box that is
// grey because the stored setting says 2 becomes ticked on the first click
// and never grey again by hand; code can still make it grey. Every kind of
// click (mouse, space bar, accessibility) presses the button before it
// advances the state, so the press decides the next state.
void keepUserClicksTwoState(QCheckBox* box) {
    QObject::connect(box, &QAbstractButton::pressed, box,
                     [box] { box->setTristate(box->checkState() == Qt::PartiallyChecked); });
}

Prompt storeNotWritable(const QString& fileName) {
    return Prompt{QStringLiteral("Ayarlarınız kaydedilemedi!\r\n"
                                 "Ayar dosyasına yazılamıyor:\r\n") +
                      fileName +
                      QStringLiteral("\r\nLütfen bu dosyanın ve bulunduğu klasörün yazılabilir "
                                     "olduğunu ve diskte yer olduğunu kontrol edip yeniden "
                                     "deneyiniz."),
                  std::nullopt, PromptButtons::Ok, PromptIcon::Critical, std::nullopt};
}

// A check box takes 0 (unticked), 1 (ticked) and 2 (grey) only.
void setCheckFromText(QCheckBox* box, const QString& text) {
    switch (wholeNumberOf(text)) {
    case 0:
        box->setCheckState(Qt::Unchecked);
        break;
    case 1:
        box->setCheckState(Qt::Checked);
        break;
    case 2:
        box->setCheckState(Qt::PartiallyChecked);
        break;
    default:
        throw makeFailure(FailureCode::InvalidPropertyValue);
    }
}

} // namespace

SettingsPanel::SettingsPanel(ProgramContext& context, QWidget* parent)
    : QGroupBox(QStringLiteral(" Ayarlar "), parent), context_(context) {
    setObjectName(QStringLiteral("frayarlar"));
    Check1 = named(new QCheckBox(QStringLiteral("Velmorırken ses ile uyar"), this), "Check1",
                   QStringLiteral(" Notunuz velmorılırken ses ile destek verilmesini istiyorsanız "
                                  "bu kutucuğu işaretlemeli ve ayarla butonuna basmalısınız. "));
    Label8 = label(this, "Label8", QStringLiteral("Döngü aralığı"));
    Text1 = named(new QLineEdit(QStringLiteral("750"), this), "Text1",
                  QStringLiteral(" Bu rakamı ses desteği istemişseniz sesin ne kadar uzun süre "
                                 "gelmesini istiyorsanız o kadar artırınız. "));
    Text1->setAccessibleName(QStringLiteral("Döngü aralığı"));
    Label8->setBuddy(Text1);
    Check2 = named(
        new QCheckBox(QStringLiteral("Bilgisayar açılınca Velmorıcı otomatik çalışsın"), this),
        "Check2",
        QStringLiteral(" Bilgisayarınız açılırken Velmorıcı'nın otomatik olarak "
                       "çalıştırımasını istiyorsanız bu kutucuk işaretlenmeli ve ayarla "
                       "butonuna basılmalıdır. "));
    Command3 = button(this, "Command3", QStringLiteral("Kaydet"),
                      QStringLiteral(" Ses ile uyarma durumunda yada açılışta çalışma durumunda "
                                     "değişiklik yapılırsa onaylamak için bu butona basmak "
                                     "gereklidir. "));
    Label9 = label(this, "Label9", QStringLiteral("Veri yolu: "));
    veriyolu = named(new QLineEdit(defaultDataFolder(), this), "veriyolu");
    veriyolu->setAccessibleName(QStringLiteral("Veri yolu"));
    Label9->setBuddy(veriyolu);
    Command4 = button(this, "Command4", QStringLiteral("Kaydet"));
    // Both buttons read "Kaydet"; a screen reader tells them apart by what
    // they save. The first says it in its tooltip, this one here.
    Command4->setAccessibleDescription(QStringLiteral("Veri yolunu kaydeder."));
    // Ctrl+S saves in the settings layout, where this frame is the one in use.
    Command3->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    auto* layout = new QGridLayout(this);
    layout->addWidget(Check1, 0, 0, 1, 3);
    layout->addWidget(Label8, 1, 0);
    layout->addWidget(Text1, 1, 1, 1, 2);
    layout->addWidget(Check2, 2, 0, 1, 3);
    layout->addWidget(Command3, 3, 2);
    layout->addWidget(Label9, 4, 0);
    layout->addWidget(veriyolu, 4, 1);
    layout->addWidget(Command4, 4, 2);

    connect(Check1, &QCheckBox::stateChanged, this, &SettingsPanel::applySoundBoxState);
    connect(Command3, &QPushButton::clicked, this, &SettingsPanel::saveSettings);
    connect(Command4, &QPushButton::clicked, this, &SettingsPanel::changeDataFolder);
    keepUserClicksTwoState(Check1);
    keepUserClicksTwoState(Check2);
}

void SettingsPanel::setDefaultButtons(DefaultButtons& defaults) {
    defaults.setDefault(this, Command3);
    defaults.setDefault(veriyolu, Command4);
}

void SettingsPanel::showStoredSettings(const QString& soundState, const QString& loopInterval,
                                       const QString& autostartConsent) {
    setCheckFromText(Check1, soundState);
    setCheckFromText(Check2, autostartConsent);
    Text1->setText(loopInterval);
}

void SettingsPanel::showDataFolder(const QString& folder) {
    veriyolu->setText(folder);
}

bool SettingsPanel::soundOn() const {
    return Check1->checkState() == Qt::Checked;
}

QString SettingsPanel::loopIntervalText() const {
    return Text1->text();
}

void SettingsPanel::applySoundBoxState() {
    const bool ticked = Check1->checkState() == Qt::Checked;
    Label8->setEnabled(ticked);
    Text1->setEnabled(ticked);
}

bool SettingsPanel::store(const QString& section, const QString& key, const QString& value) {
    SettingsStore& settings = context_.services().settings;
    if (settings.write(section, key, value))
        return true;
    context_.ask(storeNotWritable(settings.fileName()));
    return false;
}

bool SettingsPanel::saveSettings() {
    Services& services = context_.services();
    const QString interval = Text1->text();
    if (!isLoopIntervalAccepted(interval)) {
        context_.ask(Prompt{QStringLiteral("Döngü aralığı 100 ile 10000 arasında olmalıdır!"),
                            std::nullopt, PromptButtons::Ok, PromptIcon::None, std::nullopt});
        Text1->setText(services.settings.loopInterval());
        // A box disabled with the sound cannot take the focus; the value put
        // back is still what the user sees.
        Text1->setFocus();
        return false;
    }

    // The first write that fails ends the save: the autostart entry must not
    // change when its consent could not be stored.
    const Qt::CheckState sound = Check1->checkState();
    if (sound != Qt::PartiallyChecked) {
        if (!store(SettingKeys::soundSection(), SettingKeys::soundState(),
                   sound == Qt::Checked ? QStringLiteral("1") : QStringLiteral("0")))
            return false;
        if (!store(SettingKeys::soundSection(), SettingKeys::loopInterval(), interval))
            return false;
    }

    const Qt::CheckState autostart = Check2->checkState();
    if (autostart == Qt::Checked) {
        if (!store(SettingKeys::startSection(), SettingKeys::autostartConsent(),
                   QStringLiteral("1")))
            return false;
        writeAutostartEntry(services.autostart, services.programPath.path);
    } else if (autostart == Qt::Unchecked) {
        if (!store(SettingKeys::startSection(), SettingKeys::autostartConsent(),
                   QStringLiteral("0")))
            return false;
        removeAutostartEntry(services.autostart);
    }

    return store(SettingKeys::startSection(), SettingKeys::dataFolder(),
                 absoluteDataFolder(veriyolu->text()));
}

void SettingsPanel::changeDataFolder() {
    QString folder = absoluteDataFolder(veriyolu->text());
    if (!folder.endsWith(folderSeparator()))
        folder += folderSeparator();
    if (folder != veriyolu->text())
        veriyolu->setText(folder);
    const PromptAnswer answer = context_.ask(
        Prompt{QStringLiteral("Data konumu değiştirildiğinde program yeniden başlatılmalıdır!\r\n"
                              "Eski konumdaki datalar yeni konuma taşınmazlar!\r\n\r\n"
                              "Emin misiniz?"),
               kChangeTitle, PromptButtons::YesNo, PromptIcon::Exclamation, PromptAnswer::No});
    if (answer == PromptAnswer::Yes) {
        // The confirmation says the folder was stored; after a refused
        // interval or an unwritable store it was not, and the save has
        // already said why.
        if (!saveSettings())
            return;
        context_.ask(Prompt{
            QStringLiteral("Data konumu değişikliği sistem ayarlarına kayıt edildi.\r\n"
                           "Velmorıcı`yı yeniden başlattığınızda etkili olacaktır.\r\n"
                           "Velmorıcı`yı yeniden başlatmak için sistem tepsisinde bulunan \r\n"
                           " i simgesine (sol taraftaki gibi) sağ tıklayıp Velmorıcıyı tamamen "
                           "kapat`ı tıklayınız!"),
            kChangeTitle, PromptButtons::Ok, PromptIcon::Information, std::nullopt});
        return;
    }
    context_.ask(Prompt{QStringLiteral("Değişiklikten vazgeçtiniz!"), kChangeTitle,
                        PromptButtons::Ok, PromptIcon::Information, std::nullopt});
    veriyolu->setText(context_.services().settings.dataFolder());
}
