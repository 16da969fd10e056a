#pragma once

#include "platform/qt/ScriptedMessageBoxes.h"
#include "support/TestFiles.h"
#include "ui/PointConversion.h"
#include "ui/ShowTodayHistory.h"
#include "ui/WindowSet.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include <initializer_list>
#include <memory>
#include <string>

// The program started on real data files in a fresh folder, its message
// boxes answered by script, at 9:05:30 on 8 November 2003.
// No Q_OBJECT here: each test class adds its own slots.
class MainWindowFixture : public QObject {
protected:
    static constexpr const char* kKey = "2003/11/08_9:05_Back";

    std::unique_ptr<TempDir> dir;
    std::unique_ptr<ScriptedMessageBoxes> boxes;
    std::unique_ptr<AppContext> context;
    std::unique_ptr<WindowSet> windows;

    TfrmMAIN* frm() const { return windows->forms.frmMAIN; }
    TfrmTodayHistory* grid() const { return windows->forms.frmTodayHistory; }

    void SetUpFixture() {
        dir = std::make_unique<TempDir>();
        boxes = std::make_unique<ScriptedMessageBoxes>();
    }

    void TearDownFixture() {
        QVERIFY2(boxes->Unexpected().isEmpty(), qPrintable(boxes->Unexpected().join("; ")));
        windows.reset();
        context.reset();
        boxes.reset();
        dir.reset();
    }

    // Starts the program on the given data files (none when empty), in the
    // given folder (the fixture's own when empty), and shows the main window.
    void Start(const std::string& playerDate, const std::string& day = "",
               std::string folder = "") {
        if (folder.empty())
            folder = dir->Dir();
        if (!playerDate.empty())
            WriteBytes(folder + "PlayerDate.ini", playerDate);
        if (!day.empty())
            WriteBytes(folder + "Day.ini", day);
        context = std::make_unique<AppContext>(AppContext{
            *boxes, folder, "jansettle", [] { return LocalDateTime{2003, 11, 8, 9, 5, 30}; }});
        windows = std::make_unique<WindowSet>(*context);
        frm()->show();
        QApplication::setActiveWindow(frm());
        QVERIFY(QTest::qWaitForWindowActive(frm()));
    }

    // The user picks an entry of a seat's name box.
    void Seat(int seat, int index) {
        QComboBox* box = frm()->NameBoxes[seat];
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
            frm()->PointEdits[seat++]->setText(text);
        seat = 1;
        for (int entry : shugiEntries)
            frm()->ShugiBoxes[seat++]->setCurrentIndex(entry);
    }

    // Clicks 計算開始 and answers the confirmation with はい.
    void Calculate() {
        boxes->Queue(BoxAnswer::Yes);
        QTest::mouseClick(frm()->btnStart, Qt::LeftButton);
    }

    QStringList Texts(const SeatArray<QLabel*>& labels) const {
        QStringList texts;
        for (const QLabel* label : labels)
            texts << label->text();
        return texts;
    }

    // The grid's header captions, then each row's cells, column 0 first.
    QStringList Header() const {
        QStringList captions;
        for (int column = 0; column < grid()->lvwHist->columnCount(); ++column)
            captions << grid()->lvwHist->headerItem()->text(column);
        return captions;
    }

    QList<QStringList> Rows() const {
        QList<QStringList> rows;
        const QTreeWidget* list = grid()->lvwHist;
        for (int row = 0; row < list->topLevelItemCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < list->columnCount(); ++column)
                cells << list->topLevelItem(row)->text(column);
            rows << cells;
        }
        return rows;
    }

    void ExpectShown(BoxKind kind, const QString& text, BoxButtons buttons) {
        QCOMPARE(boxes->Shown().size(), 1);
        QCOMPARE(boxes->Shown().front().kind, kind);
        QCOMPARE(boxes->Shown().front().text, text);
        QCOMPARE(boxes->Shown().front().buttons, buttons);
        boxes->ClearShown();
    }
};
