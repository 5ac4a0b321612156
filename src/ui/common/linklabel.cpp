#include "ui/common/linklabel.h"

#include "ui/common/accessibility.h"

#include <QKeyEvent>
#include <QMouseEvent>

LinkLabel::LinkLabel(QWidget* parent) : QLabel(parent) {
    installAccessibleInterfaces();
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setForegroundRole(QPalette::Link);
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    // The focus must be seen: a label draws no focus frame of its own. The
    // frame is always there, clear until the focus comes, so the label
    // keeps its size.
    setStyleSheet(QStringLiteral("LinkLabel { border: 1px dotted transparent; }"
                                 "LinkLabel:focus { border-color: palette(link); }"));
}

void LinkLabel::activate() {
    Q_EMIT activated();
}

void LinkLabel::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (!(event->modifiers() & ~Qt::KeypadModifier)) {
            activate();
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    QLabel::keyPressEvent(event);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        activate();
        event->accept();
        return;
    }
    QLabel::mouseReleaseEvent(event);
}
