// The window's own behaviour, offscreen: the table's default order and a sort
// by another column, columns that fit every table, the chart's legend (the
// top lines at first, a user's choice kept across periods, no entry for a
// player without a run in the period, the table's order), the chart's axes
// and pointer, a folder that is gone or holds no data, and the window's size,
// folder and period kept across starts.
#include "support/RecordedGames.h"
#include "support/TestFiles.h"

#include "standings/gui/BalanceChart.h"
#include "standings/gui/CommandLine.h"
#include "standings/gui/DateTicks.h"
#include "standings/gui/EveningDetailWindow.h"
#include "standings/gui/PlayerDetailWindow.h"
#include "standings/gui/StandingsImage.h"
#include "standings/gui/StandingsModel.h"
#include "standings/gui/StandingsWindow.h"
#include "standings/gui/WindowSettings.h"
#include "storage/GamesRecord.h"
#include "support/ScriptedMessageBoxes.h"

#include <QAccessible>
#include <QApplication>
#include <QChartView>
#include <QFileDialog>
#include <QGraphicsTextItem>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cmath>

using namespace ledger;
using namespace standings;

namespace {

// Ten players; player k wins k * 100 in 2003, and only P1 and P2 play in 2004.
// A game of the record on the day sheet given: seats P1 to P4 with these
// points, ranked in seat order, each amount a tenth of the points above 30000.
std::string GameLine(const std::string& daySheet, std::int32_t number,
                     const std::array<std::int32_t, 4>& points) {
    RecordedGame game = RecordedGameOn(daySheet, number);
    for (std::size_t seat = 0; seat < 4; ++seat)
        game.seats[seat] = {"P" + std::to_string(seat + 1), points[seat], 0,
                            static_cast<std::int32_t>(seat + 1), (points[seat] - 30000) / 10};
    return GameRecordLine(game);
}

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
        window_.openFolder(dir_.Dir());
    }
    void TearDown() override { EXPECT_TRUE(boxes_.Shown().isEmpty()); }

    // A click on the middle of a column's header, as a user sorts by it.
    void ClickHeader(int section) const {
        QHeaderView* header = Table()->horizontalHeader();
        QTest::mouseClick(
            header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                   header->height() / 2));
    }
    std::vector<std::string> NamesAsShown() const {
        std::vector<std::string> names;
        for (const StandingRow& row : window_.rowsAsShown())
            names.push_back(window_.model().history()->Players()[row.player].name);
        return names;
    }
    std::vector<std::string> ShownLines() const {
        std::vector<std::string> names;
        for (std::uint32_t player : window_.chart().shownPlayers())
            names.push_back(window_.model().history()->Players()[player].name);
        return names;
    }
    QListWidgetItem* Entry(const QString& name) const {
        return window_.chart().legendList()->findItems(name, Qt::MatchExactly).front();
    }
    // The legend's entries that show, top to bottom.
    std::vector<std::string> LegendAsShown() const {
        std::vector<std::string> names;
        const QListWidget* legend = window_.chart().legendList();
        for (int row = 0; row < legend->count(); ++row) {
            if (!legend->item(row)->isHidden())
                names.push_back(legend->item(row)->text().toStdString());
        }
        return names;
    }
    QTableView* Table() const { return window_.findChild<QTableView*>("standingsTable"); }
    // The texts the chart draws (axis labels among them).
    QStringList ChartTexts() const {
        QStringList texts;
        for (QGraphicsItem* item : window_.chart().view()->scene()->items()) {
            if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && text->isVisible())
                texts << text->toPlainText();
        }
        return texts;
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
    window_.setPeriod(Period::Year(2004));
    EXPECT_EQ(ShownLines(), (std::vector<std::string>{"P1", "P2"}));
    EXPECT_TRUE(Entry("P3")->isHidden());
    // Back to all time, the user's choices stand, the rest follows the table.
    window_.setPeriod(Period::AllTime());
    EXPECT_EQ(ShownLines(),
              (std::vector<std::string>{"P1", "P2", "P4", "P5", "P6", "P7", "P8", "P9"}));
    EXPECT_FALSE(Entry("P3")->isHidden());
}

// Each column is as wide as its widest cell and its title after every change
// that brings other figures: 2003's 平均 of 1,000,000 against 5 all time, a
// long name that comes and goes with the period.
TEST_F(StandingsWindowTest, EveryColumnFitsItsContentsAfterEveryChange) {
    // A name wider than a column is before it is fitted.
    const std::string longName = "Participant_with_a_rather_long_name";
    dir_.Write("Day.ini", "[2003/11/08_9:05_Back]\r\nA=1000000\r\nB=-1000000\r\n\r\n"
                          "[2004/01/02_9:05_Back]\r\nA=-999990\r\nB=999990\r\n" +
                              longName + "=1\r\n\r\n");
    dir_.Write("Games.csv", GamesRecordHeader() +
                                GameLine("2004/01/02_9:05_Back", 1, {1234567, 0, 0, -1234567}));
    window_.show();
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"opened", [&] { window_.openFolder(dir_.Dir()); }},
        {"2003", [&] { window_.setPeriod(Period::Year(2003)); }},
        {"all time", [&] { window_.setPeriod(Period::AllTime()); }},
        {"2003 again", [&] { window_.setPeriod(Period::Year(2003)); }},
        {"sorted by name",
         [&] {
             Table()->sortByColumn(static_cast<int>(StandingsColumn::Name), Qt::AscendingOrder);
         }},
        {"read again with larger figures",
         [&] {
             dir_.Write("Day.ini", "[2003/11/08_9:05_Back]\r\nA=2000000000\r\nB=-2000000000\r\n"
                                   "\r\n[2003/11/09_9:05_Back]\r\nA=2000000000\r\n\r\n");
             QTest::keyClick(&window_, Qt::Key_F5);
         }},
    };
    for (const auto& [what, change] : changes) {
        change();
        QApplication::processEvents();
        QTableView* table = Table();
        QStyleOptionViewItem option;
        option.initFrom(table);
        for (int column = 0; column < kStandingsColumnCount; ++column) {
            const int width = table->columnWidth(column);
            EXPECT_LE(table->horizontalHeader()->sectionSizeHint(column), width)
                << what << ", title of column " << column;
            for (int row = 0; row < table->model()->rowCount(); ++row) {
                const QModelIndex index = table->model()->index(row, column);
                EXPECT_LE(table->itemDelegateForIndex(index)->sizeHint(option, index).width(),
                          width)
                    << what << ": " << index.data().toString().toStdString();
            }
        }
    }
    EXPECT_EQ(window_.model().rows().front().balance, 4000000000);
}

// The columns of the games on record: from which date they count, the cells
// of the period's games, empty cells for a player without games (sorted below
// the others, 平均順位 from the smallest as 順位 reads).
TEST_F(StandingsWindowTest, GamesColumnsFromTheRecord) {
    const auto* onRecord = window_.findChild<QLabel*>("gamesOnRecord");
    ASSERT_NE(onRecord, nullptr);
    EXPECT_EQ(onRecord->text(), QStringLiteral("対局の記録 (Games.csv) はありません: "
                                               "対局数から最高素点までの列は空です。"));
    dir_.Write("Games.csv", GamesRecordHeader() +
                                GameLine("2004/01/02_9:05_Back", 1, {45000, 30000, 20000, 5000}) +
                                GameLine("2004/01/02_9:05_Back", 2, {-3000, 40000, 35000, 28000}));
    window_.show();
    window_.openFolder(dir_.Dir());
    EXPECT_EQ(onRecord->text(), QStringLiteral("対局の記録 (Games.csv) は 2004/01/02 からです: "
                                               "それより前の回は収支の列にだけ入っています。"));
    const auto cells = [&](const std::string& name) {
        QStringList texts;
        for (const StandingRow& row : window_.rowsAsShown()) {
            if (window_.model().history()->Players()[row.player].name != name)
                continue;
            for (int column = 0; column < kStandingsColumnCount; ++column) {
                if (IsGamesColumn(static_cast<StandingsColumn>(column)))
                    texts << QString::fromStdString(CellText(*window_.model().history(), row,
                                                             static_cast<StandingsColumn>(column),
                                                             NumberStyle::Grouped));
            }
        }
        return texts.join(QLatin1Char('|')).toStdString();
    };
    EXPECT_EQ(cells("P1"), "2|1.00|100.0%|0.0%|0.0%|0.0%|100.0%|50.0%|21,000|45,000");
    EXPECT_EQ(cells("P4"), "2|4.00|0.0%|0.0%|0.0%|100.0%|0.0%|0.0%|16,500|28,000");
    EXPECT_EQ(cells("P5"), "|||||||||");
    window_.setPeriod(Period::Year(2003));
    EXPECT_EQ(cells("P1"), "|||||||||");

    window_.setPeriod(Period::AllTime());
    QApplication::processEvents();
    QHeaderView* header = Table()->horizontalHeader();
    for (const auto& [column, order] :
         {std::pair{StandingsColumn::MeanRank, Qt::AscendingOrder},
          std::pair{StandingsColumn::FirstRate, Qt::DescendingOrder},
          std::pair{StandingsColumn::BestPoints, Qt::DescendingOrder}}) {
        const int section = static_cast<int>(column);
        Table()->scrollTo(Table()->model()->index(0, section));
        ClickHeader(section);
        EXPECT_EQ(header->sortIndicatorSection(), section);
        EXPECT_EQ(header->sortIndicatorOrder(), order) << section;
        const std::vector<std::string> names = NamesAsShown();
        EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 4),
                  (std::vector<std::string>{"P1", "P2", "P3", "P4"}))
            << section;
    }
}

// A row opened by double-click or Enter shows that player's evenings of the
// period, each with its total and its games on record (rank, points,
// amount), and highlights the player's line; an evening opened shows all its
// games as the program's grid does.
TEST_F(StandingsWindowTest, PlayerAndEveningDetail) {
    dir_.Write("Games.csv", GamesRecordHeader() +
                                GameLine("2004/01/02_9:05_Back", 1, {45000, 30000, 20000, 5000}) +
                                GameLine("2004/01/02_9:05_Back", 2, {-3000, 40000, 35000, 28000}));
    window_.openFolder(dir_.Dir());
    window_.show();
    QApplication::processEvents();
    QTableView* table = Table();
    const auto rowOf = [&](const std::string& name) {
        const std::vector<std::string> names = NamesAsShown();
        return static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin());
    };
    const auto treeText = [](const QTreeWidget* tree) {
        std::vector<std::string> lines;
        for (QTreeWidgetItemIterator item(const_cast<QTreeWidget*>(tree)); *item; ++item) {
            QStringList cells;
            for (int column = 0; column < tree->columnCount(); ++column)
                cells << (*item)->text(column);
            lines.push_back(cells.join('|').toStdString());
        }
        return lines;
    };

    const QModelIndex p1 = table->model()->index(rowOf("P1"), 1);
    // A double-click as the window system delivers it: a click, then the second press.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(p1).center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(p1).center());
    auto details = window_.findChildren<PlayerDetailWindow*>();
    ASSERT_EQ(details.size(), 1);
    PlayerDetailWindow* detail = details.front();
    EXPECT_EQ(detail->windowTitle(), "P1 - 全期間");
    EXPECT_EQ(treeText(detail->evenings()), (std::vector<std::string>{
                                                "2003/11/08 9:05|100||||",
                                                "2004/01/02 9:05|5,000||||",
                                                "||1|1|45,000|1,500",
                                                "||2|1|-3,000|-3,300",
                                            }));
    EXPECT_EQ(window_.chart().highlightedPlayer(), window_.rowsAsShown()[rowOf("P1")].player);

    // An evening opened from the player's detail.
    detail->evenings()->setCurrentItem(detail->evenings()->topLevelItem(1));
    QTest::keyClick(detail->evenings(), Qt::Key_Return);
    const auto evenings = detail->findChildren<EveningDetailWindow*>();
    ASSERT_EQ(evenings.size(), 1);
    // Enter opened the evening and nothing else: the player's window stays.
    EXPECT_TRUE(detail->isVisible());
    const QTreeWidget* grid = evenings.front()->grid();
    QStringList titles;
    for (int column = 0; column < grid->columnCount(); ++column)
        titles << grid->headerItem()->text(column);
    EXPECT_EQ(titles.join('|'), "半荘回数|P1|P2|P3|P4");
    EXPECT_EQ(treeText(grid),
              (std::vector<std::string>{"1|1,500|0|-1,000|-2,500", "2|-3,300|1,000|500|-200"}));
    // An evening from before the record says it has no games.
    detail->evenings()->setCurrentItem(detail->evenings()->topLevelItem(0));
    QTest::keyClick(detail->evenings(), Qt::Key_Return);
    EXPECT_EQ(detail->findChildren<EveningDetailWindow*>().size(), 2);

    // Enter on another row, in another period: only that period's evenings.
    window_.setPeriod(Period::Year(2003));
    table->setFocus();
    table->setCurrentIndex(table->model()->index(rowOf("P5"), 0));
    QTest::keyClick(table, Qt::Key_Return);
    details = window_.findChildren<PlayerDetailWindow*>();
    ASSERT_EQ(details.size(), 2);
    EXPECT_EQ(treeText(details.back()->evenings()),
              (std::vector<std::string>{"2003/11/08 9:05|500||||"}));
    EXPECT_EQ(window_.chart().highlightedPlayer(), window_.rowsAsShown()[rowOf("P5")].player);
    EXPECT_TRUE(window_.chart().shownPlayers().size() > 0);

    // A folder read again closes the windows that read the old one.
    window_.openFolder(dir_.Dir());
    EXPECT_TRUE(window_.findChildren<PlayerDetailWindow*>().isEmpty());
}

// The image holds every column: the games columns widen it when the period
// has games on record, and are left out when it has none (1000 pixels).
TEST_F(StandingsWindowTest, ImageHoldsEveryColumn) {
    dir_.Write("Day.ini", TenPlayers() + "[2004/02/02_9:05_Back]\r\n"
                                         "Participant_with_a_rather_long_name=-1234567890\r\n"
                                         "P1=1234567890\r\n\r\n");
    dir_.Write("Games.csv", GamesRecordHeader() + GameLine("2004/01/02_9:05_Back", 1,
                                                           {1234567, 1234567, -1234567, -1234567}));
    window_.openFolder(dir_.Dir());
    const LedgerHistory& history = *window_.model().history();
    for (const Period& period : {Period::AllTime(), Period::Year(2003)}) {
        const std::vector<StandingRow> rows = ComputeStandings(history, period);
        StandingsModel model;
        model.setRows(&history, rows);
        QTableView table;
        table.setModel(&model);
        table.resizeColumnsToContents();
        int needed = 0;
        for (int column = 0; column < kStandingsColumnCount; ++column) {
            const bool games = IsGamesColumn(static_cast<StandingsColumn>(column));
            needed += period == Period::AllTime() || !games ? table.columnWidth(column) : 0;
        }
        const QImage image = renderStandingsImage({history, pictureTitle(period), rows, {}, {}});
        EXPECT_GE(image.width(), needed) << PeriodTitle(period);
        if (period == Period::Year(2003)) {
            EXPECT_EQ(image.width(), 1000);
        }
    }
}

// A first click on a figure shows the largest first; names and 順位 read
// from the top. Names sort as read: P2 before P10.
TEST_F(StandingsWindowTest, FirstClickSortsFiguresFromTheLargestAndNamesAsRead) {
    window_.show();
    QApplication::processEvents();
    QHeaderView* header = Table()->horizontalHeader();
    const std::pair<StandingsColumn, Qt::SortOrder> firstClicks[] = {
        {StandingsColumn::Name, Qt::AscendingOrder},
        {StandingsColumn::Runs, Qt::DescendingOrder},
        {StandingsColumn::Average, Qt::DescendingOrder},
        {StandingsColumn::Best, Qt::DescendingOrder},
        {StandingsColumn::Worst, Qt::DescendingOrder},
        {StandingsColumn::PlusRate, Qt::DescendingOrder},
        {StandingsColumn::LastDate, Qt::DescendingOrder},
        {StandingsColumn::Rank, Qt::AscendingOrder},
    };
    for (const auto& [column, order] : firstClicks) {
        Table()->sortByColumn(static_cast<int>(StandingsColumn::Balance), Qt::DescendingOrder);
        const int section = static_cast<int>(column);
        ClickHeader(section);
        EXPECT_EQ(header->sortIndicatorSection(), section);
        EXPECT_EQ(header->sortIndicatorOrder(), order) << section;
    }
    Table()->sortByColumn(static_cast<int>(StandingsColumn::Name), Qt::AscendingOrder);
    EXPECT_EQ(NamesAsShown(), (std::vector<std::string>{"P1", "P2", "P3", "P4", "P5", "P6", "P7",
                                                        "P8", "P9", "P10"}));
    Table()->sortByColumn(static_cast<int>(StandingsColumn::Average), Qt::DescendingOrder);
    EXPECT_EQ(NamesAsShown().front(), "P1"); // 2,550 a run
}

// The legend lists the table's rows in the table's order, whichever column sorts it.
TEST_F(StandingsWindowTest, LegendFollowsTheTablesOrder) {
    EXPECT_EQ(LegendAsShown(), NamesAsShown());
    Table()->sortByColumn(static_cast<int>(StandingsColumn::Name), Qt::AscendingOrder);
    EXPECT_EQ(LegendAsShown(), NamesAsShown());
    window_.setPeriod(Period::Year(2004));
    EXPECT_EQ(LegendAsShown(), (std::vector<std::string>{"P1", "P2"}));
}

// Participants without a run top a table of losses, but have no line: the
// eight lines shown at first are those of the eight best who played.
TEST_F(StandingsWindowTest, TheTopEightLinesAreOfPlayersWhoPlayed) {
    std::string day = "[2003/11/08_9:05_Back]\r\n";
    for (int k = 1; k <= 10; ++k)
        day += "P" + std::to_string(k) + "=-" + std::to_string(k * 100) + "\r\n";
    dir_.Write("Day.ini", day);
    dir_.Write("PlayerDate.ini", "[Participant]\r\nX=0\r\nY=0\r\n\r\n");
    window_.openFolder(dir_.Dir());
    EXPECT_EQ(NamesAsShown().front(), "X");
    EXPECT_EQ(ShownLines(),
              (std::vector<std::string>{"P1", "P2", "P3", "P4", "P5", "P6", "P7", "P8"}));
}

// Money on the axis as in the table, dates on month boundaries, the value
// under the pointer; show all and hide all; no empty axes.
TEST_F(StandingsWindowTest, ChartReadsLikeTheTable) {
    window_.show();
    QApplication::processEvents();
    const QStringList texts = ChartTexts();
    const QRegularExpression grouped(QStringLiteral("^-?\\d{1,3}(,\\d{3})+$"));
    const QRegularExpression ungrouped(QStringLiteral("^-?\\d{4,}$"));
    EXPECT_FALSE(texts.filter(grouped).isEmpty()) << texts.join(' ').toStdString();
    EXPECT_TRUE(texts.filter(ungrouped).isEmpty()) << texts.join(' ').toStdString();
    EXPECT_TRUE(texts.contains("2003/12")) << texts.join(' ').toStdString();
    EXPECT_TRUE(texts.contains("2004/01")) << texts.join(' ').toStdString();

    // P1 ends 2004/01/02 at 100 + 5000.
    QLineSeries* line = nullptr;
    for (QAbstractSeries* series : window_.chart().view()->chart()->series()) {
        if (series->name() == "P1")
            line = static_cast<QLineSeries*>(series);
    }
    ASSERT_NE(line, nullptr);
    const double noon = (static_cast<double>(DaysSinceEpoch({2004, 1, 2})) + 0.5) * 86400000.0;
    emit line->hovered(QPointF(noon - 3600000.0, 4000), true);
    EXPECT_EQ(QToolTip::text(), "P1\n2004/01/02\n5,100");

    auto* hideAll = window_.findChild<QPushButton*>("hideAllLines");
    QTest::mouseClick(hideAll, Qt::LeftButton);
    EXPECT_TRUE(ShownLines().empty());
    EXPECT_EQ(window_.chart().emptyText(), "表示する線がありません。凡例で人を選んでください。");
    QTest::mouseClick(window_.findChild<QPushButton*>("showAllLines"), Qt::LeftButton);
    EXPECT_EQ(ShownLines().size(), 10u);
    EXPECT_EQ(window_.chart().emptyText(), "");
    // A period without a dated run: said, and no axes of 1970.
    window_.setPeriod(Period::Year(1999));
    EXPECT_EQ(window_.chart().emptyText(), "この期間には日付のある記録がありません。");
    EXPECT_FALSE(window_.chart().view()->isVisible());
}

TEST_F(StandingsWindowTest, AFolderThatIsGoneLeavesTheWindowAsItWas) {
    EXPECT_THROW(window_.openFolder(dir_.File("gone")), DataFolderError);
    EXPECT_EQ(window_.model().rowCount(), 10);
    EXPECT_EQ(window_.windowTitle().toStdString(), "成績表 - " + dir_.Dir());
}

// A folder without data files (or none at all) shows why, in place of the
// table, with a button that opens Qt's folder dialog; choosing a data folder
// there shows its table.
TEST(StandingsWindowFolder, AFolderWithoutDataSaysSoAndOffersAnother) {
    TempDir data;
    data.Write("Day.ini", TenPlayers());
    TempDir empty;
    ScriptedMessageBoxes boxes;
    StandingsWindow window(boxes);
    window.openFolder(empty.Dir());
    window.show();
    auto* problem = window.findChild<QLabel*>("folderProblem");
    auto* choose = window.findChild<QPushButton*>("chooseFolder");
    ASSERT_TRUE(problem && choose);
    EXPECT_TRUE(problem->isVisible());
    EXPECT_TRUE(
        problem->text().contains("このフォルダーには Day.ini も PlayerDate.ini もありません"))
        << problem->text().toStdString();
    EXPECT_FALSE(window.findChild<QTableView*>("standingsTable")->isVisible());

    window.showFolderProblem("フォルダー /gone がありません");
    EXPECT_TRUE(problem->text().startsWith("フォルダー /gone がありません"));
    // The dialog as a user answers it, once it is up; rejected if it stays
    // open, so that the test ends.
    QString caption;
    std::function<void()> answer = [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return QTimer::singleShot(20, answer);
        caption = dialog->windowTitle();
        // Typed, as the dialog's file list fills in the background.
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        name->setText(QString::fromStdString(data.Dir()).chopped(1));
        static_cast<QDialog*>(dialog)->accept(); // as its 選択 button does
        if (dialog->isVisible()) {
            caption = "not accepted";
            dialog->reject();
        }
    };
    QTimer::singleShot(20, answer);
    QTest::mouseClick(choose, Qt::LeftButton);
    EXPECT_EQ(caption, "フォルダーを開く");
    EXPECT_EQ(window.model().rowCount(), 10);
    EXPECT_TRUE(window.findChild<QTableView*>("standingsTable")->isVisible());
    EXPECT_TRUE(boxes.Shown().isEmpty());
}

// A file dialog as a user answers it, once it is up: the folder typed, as
// the dialog's file list fills in the background; rejected if it stays open,
// so that the test ends. Returns the dialog's caption ("not accepted").
std::function<void()> AnswerFolderDialog(const std::string& folder, QString& caption) {
    auto answer = std::make_shared<std::function<void()>>();
    *answer = [answer, folder, &caption] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return QTimer::singleShot(20, *answer);
        caption = dialog->windowTitle();
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        name->setText(QString::fromStdString(folder).chopped(1));
        static_cast<QDialog*>(dialog)->accept(); // as its 選択 button does
        if (dialog->isVisible()) {
            caption = "not accepted";
            dialog->reject();
        }
        *answer = nullptr; // ends the cycle of the function holding itself
    };
    return *answer;
}

// Two tables of one club: --data twice pools them by name, the notes line
// says which folder a note is about; a third folder comes in from the menu,
// and the folders are kept for the next start.
TEST(StandingsWindowPooling, TwoFoldersFromTheCommandLineAndOneAdded) {
    TempDir x;
    x.Write("Day.ini", "[2003/11/08_9:05_Back]\r\nA=1000\r\nB=-1000\r\n\r\n");
    TempDir y;
    y.Write("Day.ini", "[2004/01/02_9:05_Back]\r\nA=-300\r\nC=300\r\nbare line\r\n\r\n");
    TempDir z;
    z.Write("Day.ini", "[2004/02/02_9:05_Back]\r\nC=700\r\nB=-700\r\n\r\n");
    for (const TempDir* dir : {&x, &y, &z})
        dir->Write("PlayerDate.ini", "[Participant]\r\n\r\n");
    TempDir config;
    WindowSettings settings(QString::fromStdString(config.File("standings.ini")));
    ScriptedMessageBoxes boxes;
    StandingsWindow window(boxes, &settings);
    const ParsedCommandLine parsed =
        parseCommandLine({"jansettle-standings", "--data", QString::fromStdString(x.Dir()),
                          "--data", QString::fromStdString(y.Dir())});
    ASSERT_TRUE(parsed.request);
    window.openFolders(dataFolderBytes(parsed.request->dataFolders));
    window.show();
    const auto rows = [&] {
        std::vector<std::string> shown;
        for (const StandingRow& row : window.rowsAsShown())
            shown.push_back(window.model().history()->Players()[row.player].name + " " +
                            std::to_string(row.runs) + " " + std::to_string(row.balance));
        return shown;
    };
    EXPECT_EQ(rows(), (std::vector<std::string>{"A 2 700", "C 1 300", "B 1 -1000"}));
    const QString notes = window.findChild<QLabel*>("readNotes")->text();
    EXPECT_EQ(notes.toStdString(), y.Dir().substr(0, y.Dir().size() - 1) +
                                       ": 読めなかったもの: Day.ini の「名前=値」でない行 1 件");

    QAction* add = nullptr;
    for (QAction* action : window.menuBar()->actions().front()->menu()->actions())
        add = action->text() == "フォルダーを追加…" ? action : add;
    ASSERT_NE(add, nullptr);
    QString caption;
    QTimer::singleShot(20, AnswerFolderDialog(z.Dir(), caption));
    add->trigger();
    EXPECT_EQ(caption, "フォルダーを追加");
    EXPECT_EQ(rows(), (std::vector<std::string>{"C 2 1000", "A 2 700", "B 2 -1700"}));
    EXPECT_EQ(settings.folders(),
              (QStringList{QString::fromStdString(x.Dir()), QString::fromStdString(y.Dir()),
                           QString::fromStdString(z.Dir())}));
    EXPECT_TRUE(boxes.Shown().isEmpty());
}

// The window fits the screen's free area (offscreen: 800x600), the notes line
// inside it; its size, folder and period are kept for the next start.
TEST(StandingsWindowSettings, FitsTheScreenAndKeepsSizeFolderAndPeriod) {
    TempDir data;
    data.Write("Day.ini", TenPlayers() + "[2005/01/01]\r\nnot a key line\r\n");
    TempDir config;
    const QString file = QString::fromStdString(config.File("standings.ini"));
    ScriptedMessageBoxes boxes;
    {
        WindowSettings settings(file);
        settings.setSize(QSize(4000, 3000));
        StandingsWindow window(boxes, &settings);
        window.openFolder(data.Dir());
        window.show();
        QApplication::processEvents();
        const QRect free = window.screen()->availableGeometry();
        EXPECT_TRUE(free.contains(window.frameGeometry()))
            << window.width() << "x" << window.height();
        auto* notes = window.findChild<QLabel*>("readNotes");
        ASSERT_TRUE(notes->isVisible());
        EXPECT_LE(notes->mapTo(&window, QPoint(0, notes->height())).y(), window.height());
        window.setPeriod(Period::Year(2004));
        window.resize(640, 480);
        window.close();
    }
    WindowSettings settings(file);
    EXPECT_EQ(settings.size(), QSize(640, 480));
    EXPECT_EQ(settings.folders(), QStringList{QString::fromStdString(data.Dir())});
    EXPECT_EQ(settings.keptPeriod(), Period::Year(2004));
    StandingsWindow window(boxes, &settings);
    EXPECT_EQ(window.size(), QSize(640, 480));
    // Every kind of period comes back as it was kept.
    const Period periods[] = {Period::AllTime(), Period::Month(2003, 2),
                              Period::Range(CalendarDate{2003, 11, 8}, std::nullopt),
                              Period::Range(std::nullopt, CalendarDate{2004, 1, 2}),
                              Period::Undated()};
    for (const Period& period : periods) {
        settings.setPeriod(period);
        EXPECT_EQ(WindowSettings(file).keptPeriod(), period) << PeriodTitle(period);
    }
}

// Labels on the first day of a month or a year, a few of them, evenly stepped.
TEST(DateTicks, OnMonthOrYearBoundaries) {
    struct Case {
        CalendarDate from, to;
        std::vector<std::string> labels;
    };
    const Case cases[] = {
        {{2003, 11, 8}, {2004, 1, 2}, {"2003/12", "2004/01"}},
        {{2020, 1, 1},
         {2020, 12, 31},
         {"2020/01", "2020/03", "2020/05", "2020/07", "2020/09", "2020/11"}},
        {{2000, 1, 1}, {2039, 12, 31}, {"2000", "2010", "2020", "2030"}},
        {{2019, 12, 20}, {2022, 2, 1}, {"2020/01", "2020/07", "2021/01", "2021/07", "2022/01"}},
        {{2019, 12, 20}, {2025, 2, 1}, {"2020", "2021", "2022", "2023", "2024", "2025"}},
        {{2003, 11, 8}, {2003, 11, 10}, {"2003/11/08", "2003/11/09", "2003/11/10"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> labels;
        for (const DateTick& tick : dateTicks(DaysSinceEpoch(c.from), DaysSinceEpoch(c.to), 6)) {
            labels.push_back(tick.label.toStdString());
            const std::string date = DateText(c.from);
            EXPECT_EQ(DateText([&] {
                          const QDate day = QDate(1970, 1, 1).addDays(tick.day);
                          return CalendarDate{day.year(), day.month(), day.day()};
                      }())
                          .substr(0, tick.label.size()),
                      tick.label.toStdString());
        }
        EXPECT_EQ(labels, c.labels) << DateText(c.from);
    }
}

// The thirty line colours stay apart: CIELAB distances of 30 and more.
TEST(LineColours, ThirtyThatStayApart) {
    const auto lab = [](const QColor& colour) {
        const auto linear = [](double c) {
            return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        const double r = linear(colour.redF()), g = linear(colour.greenF()),
                     b = linear(colour.blueF());
        const double xyz[] = {(0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047,
                              0.2126 * r + 0.7152 * g + 0.0722 * b,
                              (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883};
        double f[3];
        for (int i = 0; i < 3; ++i)
            f[i] = xyz[i] > 0.008856 ? std::cbrt(xyz[i]) : 7.787 * xyz[i] + 16.0 / 116;
        return std::array<double, 3>{116 * f[1] - 16, 500 * (f[0] - f[1]), 200 * (f[1] - f[2])};
    };
    for (std::size_t a = 0; a < 30; ++a) {
        EXPECT_LT(lab(lineColour(a))[0], 80) << a; // not lost on the white ground
        for (std::size_t b = a + 1; b < 30; ++b) {
            const auto p = lab(lineColour(a));
            const auto q = lab(lineColour(b));
            EXPECT_GE(std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]), 30) << a << " " << b;
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
