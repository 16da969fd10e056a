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

    std::unique_ptr<TempDir> dir_;
    std::unique_ptr<ScriptedMessageBoxes> boxes_;
    FailingFileOps ops_;
    std::unique_ptr<evening::Evening> evening_;
    std::unique_ptr<MainWindow> mainWindow_;

    void setUpFixture() {
        dir_ = std::make_unique<TempDir>();
        boxes_ = std::make_unique<ScriptedMessageBoxes>();
        ops_.Reset({}, EIO);
    }

    void tearDownFixture() {
        QVERIFY2(boxes_->Unexpected().isEmpty(), qPrintable(boxes_->Unexpected().join("; ")));
        mainWindow_.reset();
        evening_.reset();
        boxes_.reset();
        dir_.reset();
    }

    // Starts the program on the given data files (none where empty) and shows
    // the main window; the boxes of start-up are left in Shown().
    void start(const std::string& playerDate, const std::string& day = "") {
        if (!playerDate.empty())
            dir_->Write("PlayerDate.ini", playerDate);
        if (!day.empty())
            dir_->Write("Day.ini", day);
        evening_ = std::make_unique<evening::Evening>(
            dir_->Dir(), "jansettle", [] { return platform::LocalDateTime{2003, 11, 8, 9, 5, 30}; },
            ops_);
        mainWindow_ = std::make_unique<MainWindow>(*evening_, *boxes_);
        mainWindow_->show();
        QApplication::setActiveWindow(mainWindow_.get());
        QVERIFY(waitActive(mainWindow_.get()));
    }

    // Waits until `window` is the active window. (QTest::qWaitForWindowActive
    // takes a side window for active as soon as the main window is: Qt counts
    // a window active while the window it belongs to is.)
    [[nodiscard]] static bool waitActive(QWidget* window) {
        return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
    }

    // A widget of a window by its object name.
    template <class Widget = QWidget> static Widget* child(QWidget* window, const QString& name) {
        auto* widget = window->findChild<Widget*>(name);
        if (widget == nullptr)
            qFatal("no widget %s in %s", qPrintable(name), qPrintable(window->objectName()));
        return widget;
    }
    template <class Widget = QWidget> Widget* inMain(const QString& name) const {
        return child<Widget>(mainWindow_.get(), name);
    }
    QComboBox* nameBox(int seat) const {
        return inMain<QComboBox>("nameBox" + QString::number(seat));
    }
    QLineEdit* pointEdit(int seat) const {
        return inMain<QLineEdit>("pointEdit" + QString::number(seat));
    }
    QComboBox* shugiBox(int seat) const {
        return inMain<QComboBox>("shugiBox" + QString::number(seat));
    }
    QAction* action(const QString& name) const { return inMain<QAction>(name); }

    // The side windows of a kind that exist, made by the main window.
    template <class Window> static QList<Window*> findWindows() {
        QList<Window*> windows;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* window = qobject_cast<Window*>(top))
                windows << window;
        }
        return windows;
    }
    // The one side window of a kind; null before its first opening.
    template <class Window> static Window* findWindow() {
        const QList<Window*> windows = findWindows<Window>();
        return windows.isEmpty() ? nullptr : windows.front();
    }
    // The side window of a kind with that object name (one of the reports).
    template <class Window> static Window* findWindow(const QString& objectName) {
        for (Window* window : findWindows<Window>()) {
            if (window->objectName() == objectName)
                return window;
        }
        return nullptr;
    }

    // The texts a row of labels shows, seats 1 to 4.
    QStringList labels(const char* row) const {
        QStringList texts;
        for (int seat = 1; seat <= 4; ++seat)
            texts << inMain<QLabel>(row + QString::number(seat))->text();
        return texts;
    }

    // The user picks an entry of a seat's name box.
    void seatPlayer(int seat, int index) {
        QComboBox* box = nameBox(seat);
        box->setCurrentIndex(index);
        emit box->activated(index);
    }

    // Seats the players of the given name-box entries, emptying every seat
    // first so that no seat is refused for a player still seated elsewhere.
    void seatPlayers(std::initializer_list<int> entries) {
        for (int seat = 1; seat <= 4; ++seat)
            seatPlayer(seat, 0);
        int seat = 1;
        for (int entry : entries)
            seatPlayer(seat++, entry);
    }

    // Points and shugi entries (positions in the shugi box: 0 is "0", 1 is
    // "1", 2 is "-1", 3 is "2", ...).
    void enter(std::initializer_list<const char*> points,
               std::initializer_list<int> shugiEntries = {0, 0, 0, 0}) {
        int seat = 1;
        for (const char* text : points)
            pointEdit(seat++)->setText(text);
        seat = 1;
        for (int entry : shugiEntries)
            shugiBox(seat++)->setCurrentIndex(entry);
    }

    // Clicks 計算開始 and answers the confirmation with はい.
    void calculate() {
        boxes_->Queue(BoxAnswer::Yes);
        QTest::mouseClick(inMain<QPushButton>("startButton"), Qt::LeftButton);
    }

    // A grid's header captions, and each row's cells, column 0 first.
    static QStringList headerOf(const QTreeWidget* grid) {
        QStringList captions;
        for (int column = 0; column < grid->columnCount(); ++column)
            captions << grid->headerItem()->text(column);
        return captions;
    }
    static QList<QStringList> rowsOf(const QTreeWidget* grid) {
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
    bool mainWindowTakesInput() const {
        // Activations the window system has pending come first.
        QCoreApplication::processEvents();
        QWidget* active = QApplication::activeWindow();
        QMenuBar* bar = mainWindow_->menuBar();
        const QPoint at =
            bar->mapTo(mainWindow_.get(), bar->actionGeometry(bar->actions().front()).center());
        QTest::mouseClick(mainWindow_->windowHandle(), Qt::LeftButton, {}, at);
        QWidget* popup = QApplication::activePopupWidget();
        if (popup == nullptr)
            return false;
        popup->close();
        if (active != nullptr)
            QApplication::setActiveWindow(active);
        return waitActive(active);
    }

    // What the user sees of an open modal side window: shown, modal, active,
    // and the main window takes no input.
    void expectModal(QWidget* window) const {
        QVERIFY(window->isVisible());
        QVERIFY(window->isModal());
        QTRY_COMPARE(QApplication::activeWindow(), window);
        QVERIFY(!mainWindowTakesInput());
    }

    void expectShown(BoxKind kind, const QString& text, BoxButtons buttons) {
        QCOMPARE(boxes_->Shown().size(), 1);
        QCOMPARE(boxes_->Shown().front().kind, kind);
        QCOMPARE(boxes_->Shown().front().text, text);
        QCOMPARE(boxes_->Shown().front().buttons, buttons);
        boxes_->ClearShown();
    }
};
