#pragma once

#include <QObject>
#include <QPointer>
#include <QVector>

class QPushButton;
class QWidget;

// Enter presses the default button of the area of a window that holds the
// focus, as in a dialog: a button with the focus takes Enter itself, a box
// that takes Enter (a note box: a new line) keeps it, and every other
// control hands it on to the default button of its frame or window.
class DefaultButtons final : public QObject {
    Q_OBJECT
public:
    // Every push button of the window then takes Enter when it has the focus.
    explicit DefaultButtons(QWidget* window);

    // Enter anywhere inside `area` (a frame, a box, the window) presses
    // `button`; the innermost area that holds the focus decides.
    void setDefault(QWidget* area, QPushButton* button);
    // The button Enter would press now, or none.
    QPushButton* current() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        QPointer<QWidget> area;
        QPointer<QPushButton> button;
    };
    QWidget* window_;
    QVector<Entry> entries_;
};
