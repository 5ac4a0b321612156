/*
 * Provides screen-reader interfaces through one factory that Qt consults when it builds an
 * accessible interface. Combo boxes get a name that falls back to the shown item, plus a read-only
 * text interface over it. LinkLabel widgets get a press action. A widget marked with
 * setAccessibleRole gets a plain interface with that role. installAccessibleInterfaces registers
 * the factory once, and setAccessibleRole calls it, so marking a widget is enough.
 * nameCalendarControls names the calendar's inner parts, found by Qt's object names, and keeps the
 * year button's name current.
 */
#include "ui/common/accessibility.h"

#include "ui/common/linklabel.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QCalendarWidget>
#include <QComboBox>
#include <QSpinBox>
#include <QToolButton>

namespace {

// The dynamic property that holds the role given by setAccessibleRole, stored as an int.
const char kRoleProperty[] = "velmoriciAccessibleRole";

// A drop-down list as a screen reader should hear it: named by its own
// name ("Saat"), with the item it shows as its value and as its text. Qt
// names a drop-down list on Linux by the item it shows, so the list would
// be heard as "14" with nothing to say what 14 is.
class ComboBoxAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ComboBoxAccessible(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    // The text interface is this same object, so reading the box as text reads its shown item.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The value is always the shown item. The name is the given accessible name, or the shown item
    // when no name is set.
    QString text(QAccessible::Text kind) const override {
        switch (kind) {
        case QAccessible::Value:
            return shown();
        case QAccessible::Name: {
            const QString named = QAccessibleWidget::text(kind);
            return named.isEmpty() ? shown() : named;
        }
        default:
            return QAccessibleWidget::text(kind);
        }
    }

    // The expanded state follows whether the popup view is visible, and collapsed is its opposite,
    // so exactly one of the two is set.
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = box()->view()->isVisible();
        state.collapsed = !state.expanded;
        state.hasPopup = true;
        return state;
    }

    // The only child is the popup's item view, at index 0 in both child and indexOfChild.
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(box()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && child->object() == box()->view() ? 0 : -1;
    }
    // There is no hit testing, so every point gives null.
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QStringList actionNames() const override {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    // Both actions toggle the popup: it opens when closed and closes when open.
    void doAction(const QString& name) override {
        if (name == showMenuAction() || name == pressAction()) {
            if (box()->view()->isVisible())
                box()->hidePopup();
            else
                box()->showPopup();
            return;
        }
        QAccessibleWidget::doAction(name);
    }

    // The text is the item shown, read only.
    void selection(int, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    // Offsets index the shown item. On "14", text(0, 1) is "1".
    QString text(int startOffset, int endOffset) const override {
        return shown().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(shown().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        return {};
    }

private:
    QComboBox* box() const { return static_cast<QComboBox*>(object()); }
    QString shown() const { return box()->currentText(); }
};

// The link: its text is its name, and pressing it opens it.
class LinkAccessible final : public QAccessibleWidget {
public:
    explicit LinkAccessible(LinkLabel* link) : QAccessibleWidget(link, QAccessible::Link) {}

    // An empty given name falls back to the link's visible text.
    QString text(QAccessible::Text kind) const override {
        const QString given = QAccessibleWidget::text(kind);
        if (kind == QAccessible::Name && given.isEmpty())
            return link()->text();
        return given;
    }
    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& name) override {
        if (name == pressAction()) {
            // Pressing the link runs its own activate(), the same path as clicking it.
            link()->activate();
            return;
        }
        QAccessibleWidget::doAction(name);
    }

private:
    LinkLabel* link() const { return static_cast<LinkLabel*>(object()); }
};

// Returns null for non-widgets and for classes it does not handle, so Qt's own interfaces are used
// for them.
QAccessibleInterface* programAccessible(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    if (className == QLatin1String("QComboBox"))
        return new ComboBoxAccessible(static_cast<QComboBox*>(widget));
    if (className == QLatin1String("LinkLabel"))
        return new LinkAccessible(static_cast<LinkLabel*>(widget));
    // Only asked for the widget's own class: every class above it would
    // give the same answer.
    const QVariant role = widget->property(kRoleProperty);
    if (role.isValid() && className == QLatin1String(widget->metaObject()->className()))
        return new QAccessibleWidget(widget, QAccessible::Role(role.toInt()));
    return nullptr;
}

} // namespace

void installAccessibleInterfaces() {
    // The static initialiser runs only once, so the factory is installed a single time however
    // often this function is called.
    static const bool installed = [] {
        QAccessible::installFactory(programAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

void setAccessibleRole(QWidget* widget, QAccessible::Role role) {
    installAccessibleInterfaces();
    // Stored as an int so that programAccessible can read it back through the property.
    widget->setProperty(kRoleProperty, int(role));
}

void nameCalendarControls(QCalendarWidget* calendar, const QString& name) {
    calendar->setAccessibleName(name);
    // Each inner part is looked up by Qt's internal object name. A part that is not found is left
    // unnamed.
    if (auto* view =
            calendar->findChild<QAbstractItemView*>(QStringLiteral("qt_calendar_calendarview")))
        view->setAccessibleName(name);
    if (auto* previous = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_prevmonth")))
        previous->setAccessibleName(QStringLiteral("Önceki ay"));
    if (auto* next = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_nextmonth")))
        next->setAccessibleName(QStringLiteral("Sonraki ay"));
    if (auto* yearBox = calendar->findChild<QSpinBox*>(QStringLiteral("qt_calendar_yearedit")))
        yearBox->setAccessibleName(QStringLiteral("Yıl"));
    // The year button shows the bare number; said alone it is just a number.
    if (auto* year = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_yearbutton"))) {
        // When the calendar shows year N, the button is named "Yıl N".
        const auto nameYear = [year, calendar] {
            year->setAccessibleName(QStringLiteral("Yıl ") +
                                    QString::number(calendar->yearShown()));
        };
        nameYear();
        // Renames the button on each page change, so the name follows a move into another year.
        // The year button is the context, so the connection ends when the button is destroyed.
        QObject::connect(calendar, &QCalendarWidget::currentPageChanged, year, nameYear);
    }
}
