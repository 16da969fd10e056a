/*
 * Checks each key event of an edit box against the shortcuts of a set of actions and stops those
 * that match before the box sees them. One filter object per call does this, searching the actions
 * and, through their menus, the items below them anew for each key.
 */
#include "platform/qt/MenuKeys.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QWidget>

namespace {

bool bound(const QAction* action, QKeyCombination key) {
    // Only one-key shortcuts can match: a sequence of two keys has count() 2. The enabled state
    // plays no part, so a disabled item still matches.
    if (action->isVisible() && action->shortcut().count() == 1 && action->shortcut()[0] == key)
        return true;
    if (const QMenu* menu = action->menu()) {
        const QList<QAction*> items = menu->actions();
        for (const QAction* item : items) {
            if (bound(item, key))
                return true;
        }
    }
    return false;
}

class MenuKeys : public QObject {
public:
    MenuKeys(QWidget* editor, const QList<QAction*>& actions) : QObject(editor), actions_(actions) {
        editor->installEventFilter(this);
    }

    // Filtering the override away leaves it unaccepted, so the shortcut map
    // goes on with the key; a key press that still comes is one it did not take.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // The keypad flag is dropped, so Ctrl with the keypad's 5 equals Ctrl+5.
        const Qt::KeyboardModifiers modifiers =
            key->modifiers() &
            (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        const QKeyCombination combination(modifiers, Qt::Key(key->key()));
        for (const QAction* action : actions_) {
            if (bound(action, combination))
                return true;
        }
        return false;
    }

private:
    // Not owned: the actions must stay alive as long as the editor receives keys.
    QList<QAction*> actions_;
};

} // namespace

void giveMenuKeysToMenu(QWidget* editor, const QList<QAction*>& actions) {
    new MenuKeys(editor, actions);
}
