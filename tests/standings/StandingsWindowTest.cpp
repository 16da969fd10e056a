// The window's own behaviour, offscreen: the table's default order and a sort
// by another column, the chart's legend (the top lines at first, a user's
// choice kept across periods, no entry for a player without a run in the
// period), and a folder that is gone leaving the window as it was.
#include "support/TestFiles.h"

#include "standings/gui/BalanceChart.h"
#include "standings/gui/StandingsModel.h"
#include "standings/gui/StandingsWindow.h"
#include "support/ScriptedMessageBoxes.h"

#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QListWidget>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

// Ten players; player k wins k * 100 in 2003, and only P1 and P2 play in 2004.
std::string TenPlayers() {
    std::string day = "[2003/11/08_9:05_Back]\r\n";
    for (int k = 1; k <= 10; ++k)
        day += "P" + std::to_string(k) + "=" + std::to_string(k * 100) + "\r\n";
    return day + "\r\n[2004/01/02_9:05_Back]\r\nP1=5000\r\nP2=-5000\r\n\r\n";
}

class StandingsWindowTest : public testing::Test {
protected:
    void SetUp() override {
        dir_.Write("Day.ini", TenPlayers());
        window_.OpenFolder(dir_.Dir());
    }
    void TearDown() override { EXPECT_TRUE(boxes_.Shown().isEmpty()); }

    std::vector<std::string> NamesAsShown() const {
        std::vector<std::string> names;
        for (const StandingRow& row : window_.RowsAsShown())
            names.push_back(window_.Model().History()->Players()[row.player].name);
        return names;
    }
    std::vector<std::string> ShownLines() const {
        std::vector<std::string> names;
        for (std::uint32_t player : window_.Chart().ShownPlayers())
            names.push_back(window_.Model().History()->Players()[player].name);
        return names;
    }
    QListWidgetItem* Entry(const QString& name) const {
        return window_.Chart().LegendList()->findItems(name, Qt::MatchExactly).front();
    }

    TempDir dir_;
    ScriptedMessageBoxes boxes_;
    StandingsWindow window_{boxes_};
};

// What a screen reader names: the period bar and its boxes, the table, the
// chart and its legend, the notes line.
TEST_F(StandingsWindowTest, ControlsHaveJapaneseAccessibleNames) {
    const std::pair<const char*, QString> named[] = {
        {"periodKind", "期間の種類"},
        {"standingsTable", "成績表"},
        {"chartLegend", "凡例"},
        {"readNotes", "読み込みの注記"},
    };
    for (const auto& [objectName, name] : named) {
        auto* widget = window_.findChild<QWidget*>(objectName);
        ASSERT_NE(widget, nullptr) << objectName;
        QAccessibleInterface* control = QAccessible::queryAccessibleInterface(widget);
        ASSERT_NE(control, nullptr) << objectName;
        // Qt on Linux names a combo box by its entry; its description reads the name.
        const QAccessible::Text text =
            control->role() == QAccessible::ComboBox ? QAccessible::Description : QAccessible::Name;
        EXPECT_EQ(control->text(text), name) << objectName;
    }
    QStringList unnamed;
    for (QWidget* widget : window_.findChildren<QWidget*>()) {
        QAccessibleInterface* control = QAccessible::queryAccessibleInterface(widget);
        const QAccessible::Role role = control->role();
        const bool reads = role == QAccessible::ComboBox || role == QAccessible::EditableText ||
                           role == QAccessible::SpinBox || role == QAccessible::Table ||
                           role == QAccessible::List;
        const QString name = control->text(role == QAccessible::ComboBox ? QAccessible::Description
                                                                         : QAccessible::Name);
        if (reads && widget->isVisibleTo(&window_) && name.isEmpty())
            unnamed << widget->metaObject()->className() + QString(" ") + widget->objectName();
    }
    EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(", ").toStdString();
}

TEST_F(StandingsWindowTest, TableByBalanceAtFirstAndByAnyColumn) {
    EXPECT_EQ(NamesAsShown(), (std::vector<std::string>{"P1", "P10", "P9", "P8", "P7", "P6", "P5",
                                                        "P4", "P3", "P2"}));
    auto* table = window_.findChild<QTableView*>("standingsTable");
    table->sortByColumn(static_cast<int>(StandingsColumn::Runs), Qt::AscendingOrder);
    EXPECT_EQ(NamesAsShown().front(), "P10"); // one run; P1 and P2 have two
    table->sortByColumn(static_cast<int>(StandingsColumn::Worst), Qt::AscendingOrder);
    EXPECT_EQ(NamesAsShown().front(), "P2");
}

TEST_F(StandingsWindowTest, LegendShowsTheTopEightAndKeepsTheUsersChoice) {
    EXPECT_EQ(ShownLines(),
              (std::vector<std::string>{"P1", "P4", "P5", "P6", "P7", "P8", "P9", "P10"}));
    Entry("P2")->setCheckState(Qt::Checked);
    Entry("P10")->setCheckState(Qt::Unchecked);
    EXPECT_EQ(ShownLines(),
              (std::vector<std::string>{"P1", "P2", "P4", "P5", "P6", "P7", "P8", "P9"}));

    // In 2004 only P1 and P2 played: the others have no entry.
    window_.SetPeriod(Period::Year(2004));
    EXPECT_EQ(ShownLines(), (std::vector<std::string>{"P1", "P2"}));
    EXPECT_TRUE(Entry("P3")->isHidden());
    // Back to all time, the user's choices stand, the rest follows the table.
    window_.SetPeriod(Period::AllTime());
    EXPECT_EQ(ShownLines(),
              (std::vector<std::string>{"P1", "P2", "P4", "P5", "P6", "P7", "P8", "P9"}));
    EXPECT_FALSE(Entry("P3")->isHidden());
}

TEST_F(StandingsWindowTest, AFolderThatIsGoneLeavesTheWindowAsItWas) {
    EXPECT_THROW(window_.OpenFolder(dir_.File("gone")), EDataFolderError);
    EXPECT_EQ(window_.Model().rowCount(), 10);
    EXPECT_EQ(window_.windowTitle().toStdString(), "成績表 - " + dir_.Dir());
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
