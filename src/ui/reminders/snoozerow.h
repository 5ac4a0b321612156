#pragma once

#include "core/reminders/snooze.h"

#include <QWidget>

class QPushButton;

// The row of one-click postponements above the rescheduling window's
// confirmation: "+5 dk", "+10 dk", "+30 dk", "+1 saat", "Yarın". Each button
// takes Enter and the space bar when it has the focus.
class SnoozeRow : public QWidget {
    Q_OBJECT
public:
    explicit SnoozeRow(QWidget* parent = nullptr);

    // Puts the row's buttons, left to right, between two controls of the
    // window in its tab order.
    void placeInTabOrder(QWidget* before, QWidget* after);

Q_SIGNALS:
    void stepChosen(SnoozeStep step);

private:
    QPushButton* ertele5;
    QPushButton* ertele10;
    QPushButton* ertele30;
    QPushButton* ertele60;
    QPushButton* erteleyarin;
};
