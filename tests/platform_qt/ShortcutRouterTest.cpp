/*
 * Checks who gets a Ctrl key when a menu item, a window's own shortcut and the focused edit box
 * all have a use for it. init builds two windows and puts a ShortcutRouter on the main one; a test
 * then calls Focus and Press, in that order, because Press sends the key to whichever window has
 * the focus. Actions made by the helpers add their names to fired, so comparing the whole list
 * shows both what ran and that nothing else did. The edit box's text, its selection and the
 * clipboard show whether the key also reached the widget.
 */
#include "platform/qt/ShortcutRouter.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

#include <memory>

namespace {

// Only part of the text is selected, so each editing key leaves a trace: select all grows the
// selection from 5 characters to 11, cut leaves " world", and copy puts "hello" on the clipboard.
const QString kText = "hello world";
const QString kSelected = "hello";

QLineEdit* EditWithSelection(QWidget* parent) {
    auto* edit = new QLineEdit(kText, parent);
    edit->setSelection(0, kSelected.size());
    return edit;
}

} // namespace

// A main window shaped like the program's: menus with Ctrl shortcuts of their
// own (like ファイル Ctrl+F), items under them, an edit box and a combo box; and
// a second top-level window with an edit box. Each window also has a shortcut
// of its own on the key of a menu item (Ctrl+D).
class ShortcutRouterTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QMainWindow> main;
    // The raw pointers point into the widget trees held by the unique_ptr members, so they are
    // good only until cleanup destroys those windows.
    QMenu* fileMenu = nullptr;
    QMenu* optionsMenu = nullptr;
    QAction* clearItem = nullptr;
    QLineEdit* mainEdit = nullptr;
    QComboBox* mainCombo = nullptr;
    std::unique_ptr<QWidget> side;
    QLineEdit* sideEdit = nullptr;
    std::unique_ptr<QDialog> dialog;
    QLineEdit* dialogEdit = nullptr;
    QStringList fired; // objectName of every action triggered, in order

    // Adding the action to the window is what makes its shortcut live there; being its child is
    // not enough. In the main window Ctrl+D then belongs to two actions, which Qt on its own
    // treats as ambiguous and triggers neither.
    QAction* OwnShortcut(QWidget* window, const char* name) {
        auto* action = new QAction(window);
        action->setObjectName(name);
        action->setShortcut(QKeySequence("Ctrl+D"));
        window->addAction(action);
        connect(action, &QAction::triggered, this,
                [this, action] { fired << action->objectName(); });
        return action;
    }

    // The name is both the caption and the objectName that lands in fired. The menu owns the
    // action.
    QAction* Item(QMenu* menu, const char* name, const char* key) {
        QAction* action = menu->addAction(name);
        action->setObjectName(name);
        action->setShortcut(QKeySequence(key));
        connect(action, &QAction::triggered, this,
                [this, action] { fired << action->objectName(); });
        return action;
    }

    // The shortcut sits on the menu's own action, not on an item, so fired would also show a
    // top-level menu being triggered. The letter after & in the caption is its Alt access key.
    QMenu* Menu(const char* name, const char* caption, const char* key) {
        QMenu* menu = main->menuBar()->addMenu(caption);
        menu->menuAction()->setObjectName(name);
        menu->menuAction()->setShortcut(QKeySequence(key));
        QAction* action = menu->menuAction();
        connect(action, &QAction::triggered, this,
                [this, action] { fired << action->objectName(); });
        return menu;
    }

    QWidget* Target(const QString& name) const {
        if (name == "main edit")
            return mainEdit;
        if (name == "main combo")
            return mainCombo;
        if (name == "side edit")
            return sideEdit;
        return dialogEdit;
    }

    // Activates the target's window and gives the target the focus.
    [[nodiscard]] bool Focus(QWidget* target) {
        // Activation has to come first: setFocus in a window that isn't active leaves
        // QApplication::focusWidget() unchanged, and the check at the end would fail.
        QApplication::setActiveWindow(target->window());
        if (!QTest::qWaitForWindowActive(target->window()))
            return false;
        target->setFocus();
        return QApplication::focusWidget() == target;
    }

    // A key as the window system delivers it, to the focus widget of the
    // active window.
    static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        QTest::keyClick(QGuiApplication::focusWindow(), key, modifiers);
    }

    // The dialog has no parent and is application modal, so it blocks the main and the side window
    // alike.
    void OpenModalDialog() {
        dialog = std::make_unique<QDialog>();
        dialog->setWindowModality(Qt::ApplicationModal);
        dialogEdit = EditWithSelection(dialog.get());
        dialog->show();
    }

private slots:
    void init() {
        fired.clear();
        // A marker: a copy or cut that reaches an edit box replaces it with the selected text.
        QApplication::clipboard()->setText("before");

        main = std::make_unique<QMainWindow>();
        main->setWindowTitle("main");
        fileMenu = Menu("file", "ファイル(&F)", "Ctrl+F");
        Item(fileMenu, "save", "Ctrl+S");
        // C, X and, further down, A are also a line edit's keys for copy, cut and select all, so
        // these items compete with the focused edit box.
        clearItem = Item(fileMenu, "clear", "Ctrl+C");
        Item(fileMenu, "exit", "Ctrl+X");
        optionsMenu = Menu("options", "設定(&O)", "Ctrl+O");
        Item(optionsMenu, "add", "Ctrl+A");
        Item(optionsMenu, "day", "Ctrl+D");
        auto* client = new QWidget(main.get());
        mainEdit = EditWithSelection(client);
        mainCombo = new QComboBox(client);
        mainCombo->addItems({"0", "1"});
        mainCombo->move(0, 40);
        main->setCentralWidget(client);
        OwnShortcut(main.get(), "main's own");
        // Created after the menus but before the side window, the dialog and the items that
        // itemsAddedLaterAreRoutedOnce adds, so the tests also cover windows and items that come
        // later.
        new ShortcutRouter(main.get(), main->menuBar(), main.get());

        side = std::make_unique<QWidget>();
        side->setWindowTitle("side");
        sideEdit = EditWithSelection(side.get());
        OwnShortcut(side.get(), "side's own");

        main->show();
        side->show();
        // The last window shown takes the activation; let that settle first.
        QVERIFY(QTest::qWaitForWindowActive(side.get()));
    }

    // Also clears up after a test that failed half way: an open popup would take the next test's
    // keys, and a modal dialog would block its windows.
    void cleanup() {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        dialog.reset();
        side.reset();
        main.reset();
    }

    // Three targets with four keys give 12 rows, and the two sent straight to an edit box make 14.
    void menuKeysActWhereverTheFocusIs_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("toWidget");
        for (const char* target : {"main edit", "main combo", "side edit"}) {
            QTest::addRow("%s Ctrl+S", target) << target << Qt::Key_S << "save" << false;
            QTest::addRow("%s Ctrl+C", target) << target << Qt::Key_C << "clear" << false;
            QTest::addRow("%s Ctrl+X", target) << target << Qt::Key_X << "exit" << false;
            QTest::addRow("%s Ctrl+A", target) << target << Qt::Key_A << "add" << false;
        }
        // Tests often send keys straight to a widget; Qt takes another path then.
        for (const char* target : {"main edit", "side edit"})
            QTest::addRow("%s Ctrl+C sent to the widget", target)
                << target << Qt::Key_C << "clear" << true;
    }

    void menuKeysActWhereverTheFocusIs() {
        QFETCH(QString, target);
        QFETCH(Qt::Key, key);
        QFETCH(QString, item);
        QFETCH(bool, toWidget);
        QWidget* widget = Target(target);
        QVERIFY(Focus(widget));

        if (toWidget)
            QTest::keyClick(widget, key, Qt::ControlModifier);
        else
            Press(key);

        QCOMPARE(fired, QStringList{item}); // exactly once, and nothing else
        QCOMPARE(QApplication::clipboard()->text(), QString("before"));
        // The combo box has no text or selection to compare, so for it fired and the clipboard are
        // the whole check.
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            QCOMPARE(edit->text(), kText);
            QCOMPARE(edit->selectedText(), kSelected);
        }
    }

    // A swallowed key triggers no action and doesn't reach the widget either. With the options
    // menu disabled, Ctrl+A must not fall through and select all the text.
    void swallowedKeysDoNothingAtAll_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<QString>("disable");
        QTest::addRow("disabled item, main edit") << "main edit" << Qt::Key_C << "clear item";
        QTest::addRow("disabled item, side edit") << "side edit" << Qt::Key_C << "clear item";
        QTest::addRow("item of a disabled menu") << "main edit" << Qt::Key_A << "options menu";
        QTest::addRow("top-level menu Ctrl+F") << "main edit" << Qt::Key_F << "";
        QTest::addRow("top-level menu Ctrl+O") << "main combo" << Qt::Key_O << "";
    }

    void swallowedKeysDoNothingAtAll() {
        QFETCH(QString, target);
        QFETCH(Qt::Key, key);
        QFETCH(QString, disable);
        if (disable == "clear item")
            clearItem->setEnabled(false);
        if (disable == "options menu")
            optionsMenu->setEnabled(false);
        QWidget* widget = Target(target);
        QVERIFY(Focus(widget));

        Press(key);

        QCOMPARE(fired, QStringList());
        // A top-level menu's key must not open the menu either; an empty fired alone wouldn't show
        // that.
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
        QCOMPARE(QApplication::clipboard()->text(), QString("before"));
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            QCOMPARE(edit->text(), kText);
            QCOMPARE(edit->selectedText(), kSelected);
        }
    }

    void nothingReachesTheMenuWhileTheMainWindowIsBlocked_data() {
        QTest::addColumn<QString>("blocker");
        QTest::addRow("main window disabled") << "disabled";
        QTest::addRow("modal dialog up") << "modal";
    }

    void nothingReachesTheMenuWhileTheMainWindowIsBlocked() {
        QFETCH(QString, blocker);
        QLineEdit* edit = sideEdit;
        if (blocker == "disabled") {
            // Disables only the main window and its children. The side window is a top-level
            // window of its own, so its edit box can still take the focus.
            main->setEnabled(false);
        } else {
            OpenModalDialog();
            edit = dialogEdit;
        }
        QVERIFY(Focus(edit));

        // The edit box has its keys as usual.
        Press(Qt::Key_C);
        QCOMPARE(QApplication::clipboard()->text(), kSelected);
        // Has to come before the cut: Ctrl+X then takes all 11 characters and leaves the box
        // empty, where the first selection would have left " world".
        Press(Qt::Key_A);
        QCOMPARE(edit->selectedText(), kText);
        Press(Qt::Key_X);
        QCOMPARE(QApplication::clipboard()->text(), kText);
        QCOMPARE(edit->text(), QString());
        Press(Qt::Key_S);
        QCOMPARE(fired, QStringList());
    }

    void keysBoundToNoItemPassOn() {
        QApplication::clipboard()->setText("pasted");
        QVERIFY(Focus(mainEdit));
        Press(Qt::Key_V);
        // The paste replaced the selected "hello", which shows that the edit box handled the key
        // itself.
        QCOMPARE(mainEdit->text(), QString("pasted world"));
        // Modifiers must match exactly: Ctrl+Shift+S is not the Ctrl+S of the save item.
        Press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(fired, QStringList());
    }

    // Ctrl+D is on three actions. In the side window that window's own action wins; in the main
    // window the item "day" wins over "main's own". The list isn't cleared in between, so the
    // second comparison contains the first name too.
    void theMenuComesFirstOnlyInTheMainWindow() {
        QVERIFY(Focus(sideEdit));
        Press(Qt::Key_D);
        QCOMPARE(fired, QStringList{"side's own"});
        QVERIFY(Focus(mainEdit));
        Press(Qt::Key_D);
        QCOMPARE(fired, (QStringList{"side's own", "day"}));
    }

    void accessKeysOpenTheMenu() {
        QVERIFY(Focus(mainEdit));
        Press(Qt::Key_F, Qt::AltModifier);
        QCOMPARE(QApplication::activePopupWidget(), fileMenu);
        // An open menu keeps its keys.
        QTest::keyClick(fileMenu, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(fired, QStringList());
        QTest::keyClick(fileMenu, Qt::Key_Escape);
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
    }

    // A key routed twice would show up as a repeated name. The item in the submenu checks that
    // nested menus are covered as well.
    void itemsAddedLaterAreRoutedOnce() {
        Item(fileMenu, "later", "Ctrl+N");
        QMenu* submenu = optionsMenu->addMenu("more");
        Item(submenu, "deep", "Ctrl+E");
        QVERIFY(Focus(mainCombo));
        Press(Qt::Key_N);
        Press(Qt::Key_E);
        QCOMPARE(fired, (QStringList{"later", "deep"}));
    }
};

QTEST_MAIN(ShortcutRouterTest)
#include "ShortcutRouterTest.moc"
