#pragma once

#include <QLabel>
#include <QPushButton>
#include <QString>
#include <type_traits>

// Every control carries its own name as its object name, by which the
// program's documentation and its tests know it, and often a tooltip.
template <typename W> W* named(W* object, const char* name, const QString& toolTip = {}) {
    object->setObjectName(QLatin1String(name));
    if constexpr (std::is_base_of_v<QWidget, W>) {
        if (!toolTip.isEmpty())
            object->setToolTip(toolTip);
    }
    return object;
}

inline QLabel* label(QWidget* parent, const char* name, const QString& text,
                     const QString& toolTip = {}) {
    return named(new QLabel(text, parent), name, toolTip);
}

inline QPushButton* button(QWidget* parent, const char* name, const QString& text,
                           const QString& toolTip = {}) {
    return named(new QPushButton(text, parent), name, toolTip);
}
