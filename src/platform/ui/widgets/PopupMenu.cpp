/*
 * Attaches a menu to one control at a time through a dynamic property on that control, so any
 * widget can be asked for its menu. A right click pops it up at the click's position, and
 * triggerShortcut walks from a focused widget up through its parents, asking each attached menu
 * for an enabled, visible item whose shortcut matches. Item clicks go through the event binding's
 * onTriggered.
 */
#include "platform/ui/widgets/PopupMenu.h"

#include "platform/ui/EventBinding.h"

#include <QVariant>

namespace platform::ui {

namespace {
// The control's property holding its menu; of() reads it back, so a control has at most one menu.
constexpr const char* menuProperty = "platformPopupMenu";
}

PopupMenu::PopupMenu(QWidget* owner) : QMenu(owner) {}

PopupMenu::~PopupMenu() {
    assignTo(nullptr);
}

void PopupMenu::assignTo(QWidget* control) {
    if (m_control) {
        disconnect(m_contextRequest);
        // The property is cleared only while it still names this menu, so a menu assigned to the
        // control since then keeps its place.
        if (of(m_control) == this) m_control->setProperty(menuProperty, QVariant());
        m_control->setContextMenuPolicy(Qt::DefaultContextMenu);
    }
    m_control = control;
    if (!control) return;
    // Another menu's detaching resets the control's context-menu policy to the default, so it must
    // run before this menu sets the property and the policy below.
    if (PopupMenu* previous = of(control)) previous->assignTo(nullptr);
    control->setProperty(menuProperty, QVariant::fromValue(static_cast<QObject*>(this)));
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    // The lambda reads m_control when the right click comes, so it maps the click from the
    // control's coordinates to the screen.
    m_contextRequest = connect(control, &QWidget::customContextMenuRequested, this,
                               [this](const QPoint& at) { popup(m_control->mapToGlobal(at)); });
}

QAction* PopupMenu::addItem(const QString& name, const QString& caption, const QKeySequence& shortcut,
                            std::function<void()> handler) {
    auto* item = new QAction(caption, this);
    item->setObjectName(name);
    item->setShortcut(shortcut);
    // Shown beside the caption; the key itself is handled by triggerShortcut, not by Qt.
    item->setShortcutContext(Qt::WidgetShortcut);
    addAction(item);
    // The handler runs when the action triggers, whether by mouse or through triggerShortcut.
    onTriggered(item, std::move(handler));
    return item;
}

PopupMenu* PopupMenu::of(const QWidget* control) {
    if (!control) return nullptr;
    // Null when the property is missing or does not hold a PopupMenu.
    return qobject_cast<PopupMenu*>(control->property(menuProperty).value<QObject*>());
}

QAction* PopupMenu::findShortcut(const QMenu& menu, const QKeySequence& key) const {
    for (QAction* item : menu.actions()) {
        if (item->isSeparator() || !item->isEnabled() || !item->isVisible()) continue;
        // Submenus are searched depth first where they stand, so the first match in menu order
        // wins, even over a later item in the outer menu.
        if (QMenu* sub = item->menu()) {
            if (QAction* found = findShortcut(*sub, key)) return found;
        } else if (item->shortcut() == key) {
            return item;
        }
    }
    return nullptr;
}

bool PopupMenu::triggerShortcut(QWidget* from, const QWidget* top, const QKeySequence& key) {
    // An empty key would match every item that has no shortcut.
    if (key.isEmpty()) return false;
    for (QWidget* control = from; control; control = control->parentWidget()) {
        if (const PopupMenu* menu = of(control)) {
            if (QAction* item = menu->findShortcut(*menu, key)) {
                item->trigger();
                return true;
            }
        }
        // The check comes after the control's own menu is tried, so top's menu is searched; the
        // walk never leaves the window.
        if (control == top || control->isWindow()) break;
    }
    return false;
}

} // namespace platform::ui
