#pragma once

#include "evening/Evening.h"
#include "support/FailingFileOps.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/TestFiles.h"
#include "ui/CaptionedSideWindow.h"
#include "ui/MainWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include <initializer_list>
#include <memory>
#include <string>

// The program started on real data files in a fresh folder, at 9:05:30 on
// 8 November 2003: its evening and main window, the message boxes answered by
// script and every file write going through a FileOps that can be told to
// fail. Widgets are found by their object names, side windows among the
// top-level windows, as a user finds them on screen.
// No Q_OBJECT here: each test class adds its own slots.
class ProgramFixture : public QObject {
protected:
    static constexpr const char* kKey = "2003/11/08_9:05_Back";

    std::unique_ptr<TempDir> dir;
    std::unique_ptr<ScriptedMessageBoxes> boxes;
    FailingFileOps ops;
    std::unique_ptr<Evening> evening;
    std::unique_ptr<MainWindow> mainWindow;

    void SetUpFixture() {
        dir = std::make_unique<TempDir>();
        boxes = std::make_unique<ScriptedMessageBoxes>();
        ops.Reset({}, EIO);
    }

    void TearDownFixture() {
        QVERIFY2(boxes->Unexpected().isEmpty(), qPrintable(boxes->Unexpected().join("; ")));
        mainWindow.reset();
        evening.reset();
        boxes.reset();
        dir.reset();
    }

    // Starts the program on the given data files (none where empty) and shows
    // the main window; the boxes of start-up are left in Shown().
    void Start(const std::string& playerDate, const std::string& day = "") {
        if (!playerDate.empty())
            dir->Write("PlayerDate.ini", playerDate);
        if (!day.empty())
            dir->Write("Day.ini", day);
        evening = std::make_unique<Evening>(
            dir->Dir(), "jansettle", [] { return LocalDateTime{2003, 11, 8, 9, 5, 30}; }, ops);
        mainWindow = std::make_unique<MainWindow>(*evening, *boxes);
        mainWindow->show();
        QApplication::setActiveWindow(mainWindow.get());
        QVERIFY(WaitActive(mainWindow.get()));
    }

    // Waits until `window` is the active window. (QTest::qWaitForWindowActive
    // takes a side window for active as soon as the main window is: Qt counts
    // a window active while the window it belongs to is.)
    [[nodiscard]] static bool WaitActive(QWidget* window) {
        return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
    }

    // A widget of a window by its object name.
    template <class Widget = QWidget> static Widget* Child(QWidget* window, const QString& name) {
        auto* widget = window->findChild<Widget*>(name);
        if (widget == nullptr)
            qFatal("no widget %s in %s", qPrintable(name), qPrintable(window->objectName()));
        return widget;
    }
    template <class Widget = QWidget> Widget* InMain(const QString& name) const {
        return Child<Widget>(mainWindow.get(), name);
    }
    QComboBox* NameBox(int seat) const {
        return InMain<QComboBox>("nameBox" + QString::number(seat));
    }
    QLineEdit* PointEdit(int seat) const {
        return InMain<QLineEdit>("pointEdit" + QString::number(seat));
    }
    QComboBox* ShugiBox(int seat) const {
        return InMain<QComboBox>("shugiBox" + QString::number(seat));
    }
    QAction* Action(const QString& name) const { return InMain<QAction>(name); }

    // The side windows of a kind that exist, made by the main window.
    template <class Window> static QList<Window*> FindWindows() {
        QList<Window*> windows;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* window = qobject_cast<Window*>(top))
                windows << window;
        }
        return windows;
    }
    // The one side window of a kind; null before its first opening.
    template <class Window> static Window* FindWindow() {
        const QList<Window*> windows = FindWindows<Window>();
        return windows.isEmpty() ? nullptr : windows.front();
    }
    // The side window of a kind with that object name (one of the reports).
    template <class Window> static Window* FindWindow(const QString& objectName) {
        for (Window* window : FindWindows<Window>()) {
            if (window->objectName() == objectName)
                return window;
        }
        return nullptr;
    }

    // The texts a row of labels shows, seats 1 to 4.
    QStringList Labels(const char* row) const {
        QStringList texts;
        for (int seat = 1; seat <= 4; ++seat)
            texts << InMain<QLabel>(row + QString::number(seat))->text();
        return texts;
    }

    // The user picks an entry of a seat's name box.
    void Seat(int seat, int index) {
        QComboBox* box = NameBox(seat);
        box->setCurrentIndex(index);
        emit box->activated(index);
    }

    // Seats the players of the given name-box entries, emptying every seat
    // first so that no seat is refused for a player still seated elsewhere.
    void SeatPlayers(std::initializer_list<int> entries) {
        for (int seat = 1; seat <= 4; ++seat)
            Seat(seat, 0);
        int seat = 1;
        for (int entry : entries)
            Seat(seat++, entry);
    }

    // Points and shugi entries (positions in the shugi box: 0 is "0", 1 is
    // "1", 2 is "-1", 3 is "2", ...).
    void Enter(std::initializer_list<const char*> points,
               std::initializer_list<int> shugiEntries = {0, 0, 0, 0}) {
        int seat = 1;
        for (const char* text : points)
            PointEdit(seat++)->setText(text);
        seat = 1;
        for (int entry : shugiEntries)
            ShugiBox(seat++)->setCurrentIndex(entry);
    }

    // Clicks 計算開始 and answers the confirmation with はい.
    void Calculate() {
        boxes->Queue(BoxAnswer::Yes);
        QTest::mouseClick(InMain<QPushButton>("startButton"), Qt::LeftButton);
    }

    // A grid's header captions, and each row's cells, column 0 first.
    static QStringList HeaderOf(const QTreeWidget* grid) {
        QStringList captions;
        for (int column = 0; column < grid->columnCount(); ++column)
            captions << grid->headerItem()->text(column);
        return captions;
    }
    static QList<QStringList> RowsOf(const QTreeWidget* grid) {
        QList<QStringList> rows;
        for (int row = 0; row < grid->topLevelItemCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < grid->columnCount(); ++column)
                cells << grid->topLevelItem(row)->text(column);
            rows << cells;
        }
        return rows;
    }

    // Whether a click on the main window's menu bar reaches it, as a user's
    // does, through the window system (where modality blocks it): it opens
    // the first menu, which is closed again, and the window that was active
    // before is active again.
    bool MainWindowTakesInput() const {
        // Activations the window system has pending come first.
        QCoreApplication::processEvents();
        QWidget* active = QApplication::activeWindow();
        QMenuBar* bar = mainWindow->menuBar();
        const QPoint at =
            bar->mapTo(mainWindow.get(), bar->actionGeometry(bar->actions().front()).center());
        QTest::mouseClick(mainWindow->windowHandle(), Qt::LeftButton, {}, at);
        QWidget* popup = QApplication::activePopupWidget();
        if (popup == nullptr)
            return false;
        popup->close();
        if (active != nullptr)
            QApplication::setActiveWindow(active);
        return WaitActive(active);
    }

    // What the user sees of an open modal side window: shown, modal, active,
    // and the main window takes no input.
    void ExpectModal(QWidget* window) const {
        QVERIFY(window->isVisible());
        QVERIFY(window->isModal());
        QTRY_COMPARE(QApplication::activeWindow(), window);
        QVERIFY(!MainWindowTakesInput());
    }

    void ExpectShown(BoxKind kind, const QString& text, BoxButtons buttons) {
        QCOMPARE(boxes->Shown().size(), 1);
        QCOMPARE(boxes->Shown().front().kind, kind);
        QCOMPARE(boxes->Shown().front().text, text);
        QCOMPARE(boxes->Shown().front().buttons, buttons);
        boxes->ClearShown();
    }
};
