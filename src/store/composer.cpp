/*
 * Rewrites Label1 from the calendar's selected date and the texts of the two combo boxes. The
 * rewrite happens whenever either box changes its current index.
 */
#include "composer.h"

#include "shell/formana.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>

Composer::Composer(formana& main) : QObject(&main), main_(main) {
    connect(main_.Combo1, &QComboBox::currentIndexChanged, this, &Composer::Combo1_Click);
    connect(main_.Combo2, &QComboBox::currentIndexChanged, this, &Composer::Combo2_Click);
}

// Joins the date text, " ve ", the first box, a colon and the second box. With the boxes showing
// 14 and 05, the caption ends in " ve 14:05".
void Composer::writeDateTimeCaption() {
    main_.Label1->setText(dateText(main_.goster1->selectedDate()) + QStringLiteral(" ve ") +
                          main_.Combo1->currentText() + QLatin1Char(':') +
                          main_.Combo2->currentText());
}

void Composer::Combo1_Click() { writeDateTimeCaption(); }
void Composer::Combo2_Click() { writeDateTimeCaption(); }
void Composer::goster1_Click() {}
void Composer::Rich1_Change() {}
void Composer::Command1_Click() {}
void Composer::kaydet1_Click() {}
