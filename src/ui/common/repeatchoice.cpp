/*
 * A labelled combo box whose row index is the RepeatKind value, read and written directly. The
 * label is its buddy, so the label's shortcut focuses the combo.
 */
#include "ui/common/repeatchoice.h"

#include "ui/common/namedwidgets.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

RepeatChoice::RepeatChoice(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("tekrar"));
    lbltekrar = label(this, "lbltekrar", QStringLiteral("Tekrar"));
    cmbtekrar = named(new QComboBox(this), "cmbtekrar",
                      QStringLiteral(" Görevin ne sıklıkla yinelenmesini istediğinizi seçin. "));
    cmbtekrar->setAccessibleName(QStringLiteral("Tekrar"));
    // The popup list carries the same name, so it is announced as the box.
    cmbtekrar->view()->setAccessibleName(cmbtekrar->accessibleName());
    cmbtekrar->addItems(repeatKindTexts());
    lbltekrar->setBuddy(cmbtekrar);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lbltekrar);
    layout->addWidget(cmbtekrar, 1);
}

void RepeatChoice::placeInTabOrder(QWidget* before, QWidget* after) {
    QWidget::setTabOrder(before, cmbtekrar);
    QWidget::setTabOrder(cmbtekrar, after);
}

RepeatKind RepeatChoice::kind() const {
    // An empty or unset combo gives -1, clamped here to row 0, the first kind.
    return RepeatKind(std::max(0, cmbtekrar->currentIndex()));
}

void RepeatChoice::setKind(RepeatKind kind) {
    // This relies on each text's row matching its enum value.
    cmbtekrar->setCurrentIndex(int(kind));
}
