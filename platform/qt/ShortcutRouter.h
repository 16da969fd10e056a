#pragma once

#include <QKeyCombination>
#include <QObject>
#include <QPointer>

class QAction;
class QKeyEvent;
class QMenuBar;
class QWidget;

// Routes the main menu's shortcut keys for the whole program.
//
// While the main window is enabled, a key bound to a main-menu item acts on
// that item whichever window of the program has the focus, also when an edit
// box or a combo box has it (an edit box's own Ctrl+C, Ctrl+X, Ctrl+A lose to
// the menu). A disabled item (or one in a disabled menu) swallows its key; a
// key bound to a menu of its own (a top-level entry) does nothing. In the main
// window the menu comes first; in another window that window's own shortcuts
// come first. Nothing is routed while the main window is disabled, while a
// modal window is up, or while a menu is open; keys bound to no item pass on
// untouched, and the menu's access keys (Alt+letter) keep working.
//
// Each key fires its item once: Qt's shortcut map and the key press that the
// router acts on exclude each other (a key the map takes is never delivered as
// a key press), and in the main window the router claims the key before the
// map sees it. The items keep their shortcuts and contexts, so they are shown
// beside the captions as usual.
//
// Installs itself as an event filter of the application.
class ShortcutRouter : public QObject {
    Q_OBJECT

public:
    ShortcutRouter(QWidget* mainWindow, QMenuBar* mainMenu, QObject* parent = nullptr);
    ~ShortcutRouter() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Binding {
        QAction* action = nullptr;
        bool fires = false;
    };

    bool Routing() const;
    Binding Find(QKeyCombination key) const;
    bool OverrideInMainWindow(QObject* watched, QKeyEvent* event) const;
    bool Route(QObject* watched, QKeyEvent* event);

    QPointer<QWidget> mainWindow_;
    QPointer<QMenuBar> mainMenu_;
};
