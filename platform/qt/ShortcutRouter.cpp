#include "platform/qt/ShortcutRouter.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

namespace {

QKeyCombination Combination(const QKeyEvent* event) {
    // Keypad and group-switch states don't make a different key.
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() &
        (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    return QKeyCombination(modifiers, Qt::Key(event->key()));
}

bool Bound(const QAction* action, QKeyCombination key) {
    const QList<QKeySequence> shortcuts = action->shortcuts();
    for (const QKeySequence& shortcut : shortcuts) {
        if (shortcut.count() == 1 && shortcut[0] == key)
            return true;
    }
    return false;
}

// Depth first in menu order, so the first item bound to a key takes it.
// An invisible item is not bound; a disabled item or one inside a disabled
// menu is bound but does not fire, nor does an item that opens a menu.
QAction* FindIn(const QList<QAction*>& actions, QKeyCombination key, bool enclosingEnabled,
                bool* fires) {
    for (QAction* action : actions) {
        if (!action->isVisible())
            continue;
        const bool enabled = enclosingEnabled && action->isEnabled();
        const QMenu* menu = action->menu();
        if (Bound(action, key)) {
            *fires = enabled && menu == nullptr;
            return action;
        }
        if (menu != nullptr) {
            if (QAction* found = FindIn(menu->actions(), key, enabled, fires))
                return found;
        }
    }
    return nullptr;
}

} // namespace

ShortcutRouter::ShortcutRouter(QWidget* mainWindow, QMenuBar* mainMenu, QObject* parent)
    : QObject(parent), mainWindow_(mainWindow), mainMenu_(mainMenu) {
    qApp->installEventFilter(this);
}

ShortcutRouter::~ShortcutRouter() {
    qApp->removeEventFilter(this);
}

bool ShortcutRouter::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        return OverrideInMainWindow(watched, static_cast<QKeyEvent*>(event));
    case QEvent::KeyPress:
        return Route(watched, static_cast<QKeyEvent*>(event));
    default:
        return false;
    }
}

bool ShortcutRouter::Routing() const {
    if (mainWindow_.isNull() || mainMenu_.isNull() || !mainWindow_->isEnabled())
        return false;
    // A modal box takes every key; an open menu keeps its keys to itself.
    if (QApplication::activeModalWidget() != nullptr)
        return false;
    return qobject_cast<QMenu*>(QApplication::activePopupWidget()) == nullptr;
}

ShortcutRouter::Binding ShortcutRouter::Find(QKeyCombination key) const {
    Binding binding;
    binding.action = FindIn(mainMenu_->actions(), key, mainMenu_->isEnabled(), &binding.fires);
    return binding;
}

// Before a key press Qt asks the focus widget whether it wants the key itself
// (an edit box wants Ctrl+C). In the main window the menu wins: claiming the
// key here keeps it from the widget and from Qt's shortcut map, and the key
// press that follows is routed by Route(). In other windows Qt goes on as
// usual, so that window's own shortcuts come first.
bool ShortcutRouter::OverrideInMainWindow(QObject* watched, QKeyEvent* event) const {
    if (!watched->isWidgetType() || !Routing())
        return false;
    if (static_cast<QWidget*>(watched)->window() != mainWindow_->window())
        return false;
    if (Find(Combination(event)).action == nullptr)
        return false;
    event->accept();
    return true;
}

bool ShortcutRouter::Route(QObject* watched, QKeyEvent* event) {
    // The key press first passes the window object on its way to the focus
    // widget; act once, on the widget.
    if (!watched->isWidgetType() || !Routing())
        return false;
    const Binding binding = Find(Combination(event));
    if (binding.action == nullptr)
        return false;
    event->accept();
    if (binding.fires)
        binding.action->trigger();
    return true;
}
