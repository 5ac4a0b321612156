/*
 * Lets Enter press a chosen default button in a window. The constructor makes every push button
 * take Enter itself and filters the window's keys. setDefault records a button for an area.
 * current walks outward from the focused widget to the first area with a recorded button.
 */
#include "ui/common/defaultbuttons.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

DefaultButtons::DefaultButtons(QWidget* window) : QObject(window), window_(window) {
    for (QPushButton* button : window->findChildren<QPushButton*>())
        button->setAutoDefault(true);
    // A key the focused control did not take travels up to its window.
    window->installEventFilter(this);
}

void DefaultButtons::setDefault(QWidget* area, QPushButton* button) {
    button->setAutoDefault(true);
    entries_.append(Entry{area, button});
}

QPushButton* DefaultButtons::current() const {
    QWidget* focus = QApplication::focusWidget();
    if (!focus || focus->window() != window_)
        focus = window_;
    // Climbs parent by parent, so the area nearest the focus wins over outer ones; within an area
    // the earliest entry whose button still exists wins. The walk stops at the window.
    for (QWidget* area = focus; area; area = area->parentWidget()) {
        for (const Entry& entry : entries_)
            if (entry.area == area && entry.button)
                return entry.button;
        if (area == window_)
            break;
    }
    return nullptr;
}

bool DefaultButtons::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Any modifier other than the keypad one, such as Shift+Enter or Ctrl+Enter, leaves the
        // key to the focused control.
        if (enter && !(key->modifiers() & ~Qt::KeypadModifier)) {
            QPushButton* button = current();
            if (button && button->isVisible() && button->isEnabled()) {
                button->click();
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}
