#pragma once

#include "core/repeat/repeatrule.h"

#include <QWidget>

class QComboBox;
class QLabel;

// The box "Tekrar" of the composer and of the edit window: "Yok", "Her gün",
// "Hafta içi her gün", "Her hafta", "Her ay", "Her yıl".
class RepeatChoice : public QWidget {
    Q_OBJECT
public:
    explicit RepeatChoice(QWidget* parent = nullptr);

    RepeatKind kind() const;
    void setKind(RepeatKind kind);
    // Puts the box between two controls of the window in its tab order.
    void placeInTabOrder(QWidget* before, QWidget* after);

private:
    QLabel* lbltekrar;
    QComboBox* cmbtekrar;
};
