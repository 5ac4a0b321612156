/*
 * Builds the row of five postponement buttons and turns each click into one stepChosen signal
 * carrying that button's SnoozeStep. Captions come from snoozeStepTexts by position, so that
 * list's order must match the button-to-step pairing below. placeInTabOrder threads the buttons
 * into the window's focus chain.
 */
#include "ui/reminders/snoozerow.h"

#include "ui/common/namedwidgets.h"

#include <QHBoxLayout>
#include <QPushButton>

SnoozeRow::SnoozeRow(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("erteleme"));
    // Entries 0 to 4 are read by index, so the list must hold at least five texts.
    const QStringList& texts = snoozeStepTexts();
    const QString tip = QStringLiteral(" Görevi şu andan itibaren bu kadar erteler ve "
                                       "değişikliği onaylar. ");
    ertele5 = button(this, "ertele5", texts[0], tip);
    ertele10 = button(this, "ertele10", texts[1], tip);
    ertele30 = button(this, "ertele30", texts[2], tip);
    ertele60 = button(this, "ertele60", texts[3], tip);
    erteleyarin = button(this, "erteleyarin", texts[4],
                         QStringLiteral(" Görevi yarın aynı saate erteler ve değişikliği "
                                        "onaylar. "));
    // The captions are short forms; a screen reader says them in full.
    ertele5->setAccessibleName(QStringLiteral("5 dakika ertele"));
    ertele10->setAccessibleName(QStringLiteral("10 dakika ertele"));
    ertele30->setAccessibleName(QStringLiteral("30 dakika ertele"));
    ertele60->setAccessibleName(QStringLiteral("1 saat ertele"));
    erteleyarin->setAccessibleName(QStringLiteral("Yarına ertele"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    const QList<std::pair<QPushButton*, SnoozeStep>> steps = {{ertele5, SnoozeStep::FiveMinutes},
                                                              {ertele10, SnoozeStep::TenMinutes},
                                                              {ertele30, SnoozeStep::ThirtyMinutes},
                                                              {ertele60, SnoozeStep::OneHour},
                                                              {erteleyarin, SnoozeStep::Tomorrow}};
    for (const auto& [b, step] : steps) {
        layout->addWidget(b);
        // The step is copied into an init-capture because a structured binding cannot be captured
        // directly before C++20; each lambda keeps its own step.
        connect(b, &QPushButton::clicked, this, [this, s = step] { Q_EMIT stepChosen(s); });
    }
}

void SnoozeRow::placeInTabOrder(QWidget* before, QWidget* after) {
    // Each call links one pair, giving the chain before, +5, +10, +30, +1 saat, Yarın, after.
    QWidget::setTabOrder(before, ertele5);
    QWidget::setTabOrder(ertele5, ertele10);
    QWidget::setTabOrder(ertele10, ertele30);
    QWidget::setTabOrder(ertele30, ertele60);
    QWidget::setTabOrder(ertele60, erteleyarin);
    QWidget::setTabOrder(erteleyarin, after);
}
