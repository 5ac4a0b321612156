#pragma once

#include <QLabel>

// A label that opens something, as a link does: reached with Tab, opened
// with a click, Enter or the space bar, and told to a screen reader as a
// link.
class LinkLabel final : public QLabel {
    Q_OBJECT
public:
    explicit LinkLabel(QWidget* parent = nullptr);

    // Opens the link, as a click does.
    void activate();

Q_SIGNALS:
    void activated();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
