#include "ui/mainwindow/settingspanel.h"

#include "core/settings/autostart.h"
#include "core/settings/intervalcheck.h"
#include "core/settings/settingsstore.h"
#include "ui/mainwindow/mainwindow.h"

#include <QCheckBox>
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

} // namespace

SettingsPanel::SettingsPanel(MainWindow& main) : QObject(&main), main_(main) {
    connect(main_.Check1, &QCheckBox::stateChanged, this, &SettingsPanel::Check1_Click);
    connect(main_.Command3, &QPushButton::clicked, this, &SettingsPanel::Command3_Click);
    connect(main_.Command4, &QPushButton::clicked, this, &SettingsPanel::Command4_Click);
    keepUserClicksTwoState(main_.Check1);
    keepUserClicksTwoState(main_.Check2);
}

void SettingsPanel::applySoundBoxState() {
    const bool ticked = main_.Check1->checkState() == Qt::Checked;
    main_.Label8->setEnabled(ticked);
    main_.Text1->setEnabled(ticked);
}

void SettingsPanel::Check1_Click() {
    applySoundBoxState();
}

bool SettingsPanel::store(const QString& section, const QString& key, const QString& value) {
    SettingsStore& settings = main_.services().settings;
    if (settings.write(section, key, value))
        return true;
    main_.ask(storeNotWritable(settings.fileName()));
    return false;
}

bool SettingsPanel::Command3_Click() {
    Services& services = main_.services();
    const QString interval = main_.Text1->text();
    if (!isLoopIntervalAccepted(interval)) {
        main_.ask(Prompt{QStringLiteral("Döngü aralığı 100 ile 10000 arasında olmalıdır!"),
                         std::nullopt, PromptButtons::Ok, PromptIcon::None, std::nullopt});
        main_.Text1->setText(services.settings.loopInterval());
        // A box disabled with the sound cannot take the focus; the value put
        // back is still what the user sees.
        main_.Text1->setFocus();
        return false;
    }

    // The first write that fails ends the save: the autostart entry must not
    // change when its consent could not be stored.
    const Qt::CheckState sound = main_.Check1->checkState();
    if (sound != Qt::PartiallyChecked) {
        if (!store(SettingKeys::soundSection(), SettingKeys::soundState(),
                   sound == Qt::Checked ? QStringLiteral("1") : QStringLiteral("0")))
            return false;
        if (!store(SettingKeys::soundSection(), SettingKeys::loopInterval(), interval))
            return false;
    }

    const Qt::CheckState autostart = main_.Check2->checkState();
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

    return store(SettingKeys::startSection(), SettingKeys::dataFolder(), main_.veriyolu->text());
}

void SettingsPanel::Command4_Click() {
    QString folder = main_.veriyolu->text();
    if (!folder.endsWith(folderSeparator())) {
        folder += folderSeparator();
        main_.veriyolu->setText(folder);
    }
    const PromptAnswer answer = main_.ask(
        Prompt{QStringLiteral("Data konumu değiştirildiğinde program yeniden başlatılmalıdır!\r\n"
                              "Eski konumdaki datalar yeni konuma taşınmazlar!\r\n\r\n"
                              "Emin misiniz?"),
               kChangeTitle, PromptButtons::YesNo, PromptIcon::Exclamation, PromptAnswer::No});
    if (answer == PromptAnswer::Yes) {
        // The confirmation says the folder was stored; after a refused
        // interval or an unwritable store it was not, and the save has
        // already said why.
        if (!Command3_Click())
            return;
        main_.ask(Prompt{
            QStringLiteral("Data konumu değişikliği sistem ayarlarına kayıt edildi.\r\n"
                           "Velmorıcı`yı yeniden başlattığınızda etkili olacaktır.\r\n"
                           "Velmorıcı`yı yeniden başlatmak için sistem tepsisinde bulunan \r\n"
                           " i simgesine (sol taraftaki gibi) sağ tıklayıp Velmorıcıyı tamamen "
                           "kapat`ı tıklayınız!"),
            kChangeTitle, PromptButtons::Ok, PromptIcon::Information, std::nullopt});
        return;
    }
    main_.ask(Prompt{QStringLiteral("Değişiklikten vazgeçtiniz!"), kChangeTitle, PromptButtons::Ok,
                     PromptIcon::Information, std::nullopt});
    main_.veriyolu->setText(main_.services().settings.dataFolder());
}
