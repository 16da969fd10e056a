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
// The router is the only way the main menu's shortcuts fire: it sets every
// item's shortcut context to Qt::WidgetShortcut on the menu bar (also for items
// added later), so Qt's own shortcut handling never triggers them a second
// time; the shortcuts stay visible beside the captions.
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
    bool InMainMenu(const QObject* object) const;
    bool OverrideInMainWindow(QObject* watched, QKeyEvent* event) const;
    bool Route(QObject* watched, QKeyEvent* event);

    QPointer<QWidget> mainWindow_;
    QPointer<QMenuBar> mainMenu_;
};
