#pragma once

#include <QList>

class QAction;
class QWidget;

// Qt's edit boxes claim Ctrl+C, Ctrl+X, Ctrl+A and their kin for themselves
// (through ShortcutOverride) on every platform, so a menu item on such a key
// never fires while one has the focus. Installed on an edit box, this hands
// every key bound to one of `actions` (a menu's action stands for its items)
// to Qt's shortcut map instead, and swallows the key where the map does not
// take it (a disabled item), so the edit box never acts on a menu key.
// Lives as long as `editor`.
void giveMenuKeysToMenu(QWidget* editor, const QList<QAction*>& actions);
