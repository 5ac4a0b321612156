/*
 * Keeps Label8 and Text1 enabled only while the Check1 box is ticked, and re-applies this on every
 * state change of the box.
 */
#include "settingspanel.h"

#include "shell/formana.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

SettingsPanel::SettingsPanel(formana& main) : QObject(&main), main_(main) {
    connect(main_.Check1, &QCheckBox::stateChanged, this, &SettingsPanel::Check1_Click);
}

void SettingsPanel::applySoundBoxState() {
    // Only Qt::Checked counts. A partially checked box disables both widgets, the same as an
    // unchecked one.
    const bool ticked = main_.Check1->checkState() == Qt::Checked;
    main_.Label8->setEnabled(ticked);
    main_.Text1->setEnabled(ticked);
}

void SettingsPanel::Check1_Click() { applySoundBoxState(); }
void SettingsPanel::Command3_Click() {}
void SettingsPanel::Command4_Click() {}
