#pragma once

#include <QProxyStyle>

// The desktop's own style, with the arrows of the calendar's month buttons
// drawn by the program. The style's arrows come from picture files whose
// format Qt finds out by loading every image format plugin it has; a
// program that waits in the tray all day should not carry those libraries
// for two arrows.
class ProgramStyle final : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};
