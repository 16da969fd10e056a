/*
 * Draws the evening's games as a grid with a row per game and a column per player. The constructor
 * builds the grid with its game-number column and then fills it through showGames, which can be
 * called again whenever the games change. No separate record is kept of what was drawn: the grid's
 * own row and column counts are compared with the evening's, and only the difference is added or
 * removed.
 */
#include "ui/GameGridWindow.h"

#include "evening/Evening.h"
#include "ui/MoneyText.h"
#include "ui/NameText.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>

using namespace evening;

namespace {

// No column can be made narrower than this, neither by the program nor by
// dragging its divider.
constexpr int kMinimumColumnWidth = 65;
constexpr int kGameNumberColumnWidth = 60;
// The list's width for a column that names none.
constexpr int kNewColumnWidth = 50;

void setColumnWidth(QTreeWidget* grid, int column, int width) {
    // Both widths passed in this file, 60 and 50, are below the minimum and come out as 65.
    grid->header()->resizeSection(column, std::max(width, kMinimumColumnWidth));
}

// A list in report style: no sorting, and a click on a caption does nothing.
QTreeWidget* createGrid(QWidget* parent) {
    auto* grid = new QTreeWidget(parent);
    grid->setObjectName("gameGrid");
    grid->setAccessibleName(QStringLiteral("本日分履歴"));
    grid->setGeometry(8, 8, 457, 169);
    grid->setRootIsDecorated(false);
    grid->setItemsExpandable(false);
    grid->setUniformRowHeights(true);
    grid->setSortingEnabled(false);
    QHeaderView* header = grid->header();
    header->setMinimumSectionSize(kMinimumColumnWidth);
    header->setSectionsClickable(false);
    header->setSectionsMovable(false);
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::Interactive);
    grid->setHeaderLabels({QStringLiteral("半荘回数")});
    setColumnWidth(grid, 0, kGameNumberColumnWidth);
    return grid;
}

} // namespace

GameGridWindow::GameGridWindow(const Evening& evening, MessageBoxes& boxes, QWidget* mainWindow)
    : CaptionedSideWindow(boxes, mainWindow, "gameGridWindow", QStringLiteral("本日分履歴"),
                          QSize(475, 216), Modality::Modeless),
      evening_(evening), grid_(createGrid(this)),
      closeButton_(new QPushButton(QStringLiteral("閉じる"), this)) {
    closeButton_->setObjectName("closeButton");
    closeButton_->setAutoDefault(false);
    closeButton_->setGeometry(200, 184, 65, 25);
    setTabOrder(grid_, closeButton_);
    grid_->setFocus(); // the window's active control
    connect(closeButton_, &QPushButton::clicked, this, &GameGridWindow::closeWindow);
    showGames();
}

// Each opening moves the focus to the close button, away from the grid that the constructor chose.
void GameGridWindow::open() {
    showOverMainWindow();
    closeButton_->setFocus();
}

void GameGridWindow::closeWindow() {
    // The main window was never disabled; it comes to the front all the same.
    run([this] { returnToMainWindow(); });
}

void GameGridWindow::showGames() {
    const GameGrid& games = evening_.Grid();
    const std::vector<std::string>& players = games.Players();
    // Column 0 holds the game numbers.
    for (auto player = static_cast<std::size_t>(grid_->columnCount() - 1); player < players.size();
         ++player)
        addPlayerColumn(nameForDisplay(players[player]));

    const int rows = static_cast<int>(games.GameCount());
    // takeTopLevelItem gives up ownership of the row, so it must be deleted here.
    while (grid_->topLevelItemCount() > rows)
        delete grid_->takeTopLevelItem(grid_->topLevelItemCount() - 1);
    while (grid_->topLevelItemCount() < rows)
        grid_->addTopLevelItem(new QTreeWidgetItem());
    // Kept rows are rewritten too: a game taken back and another booked leave the same row count
    // with different amounts.
    for (int row = 0; row < rows; ++row) {
        QTreeWidgetItem* item = grid_->topLevelItem(row);
        item->setText(0, QString::number(row + 1));
        for (std::size_t player = 0; player < players.size(); ++player) {
            const std::optional<std::int32_t> amount =
                games.Amount(static_cast<std::size_t>(row), player);
            // A player without an amount in this game gets an empty cell, while an amount of 0 is
            // still written as money.
            item->setText(static_cast<int>(player) + 1, amount ? moneyText(*amount) : QString());
        }
    }
}

void GameGridWindow::addPlayerColumn(const QString& caption) {
    // The old count is the new column's index; the column must exist before its caption and width
    // are set.
    const int column = grid_->columnCount();
    grid_->setColumnCount(column + 1);
    grid_->headerItem()->setText(column, caption);
    setColumnWidth(grid_, column, kNewColumnWidth);
}
