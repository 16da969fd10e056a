/*
 * Keeps a table of games in a tree widget used as a flat grid, starting with the game-number
 * column alone. Callers grow it with AppendRow and AddPlayerColumn, fill it through SetCell and
 * shrink it with TrimTo. The widget itself is the only store, so the counts are read from it and
 * the contents outlast hiding the window.
 */
#include "ui/ShowTodayHistory.h"

#include "platform/qt/CommandWrapper.h"
#include "platform/qt/WindowHandOver.h"
#include "ui/PointConversion.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>

namespace {

// No column can be made narrower than this, neither by the program nor by
// dragging its divider.
constexpr int kMinimumColumnWidth = 65;
constexpr int kGameNumberColumnWidth = 60;
// The list's width for a column that names none.
constexpr int kNewColumnWidth = 50;

// Raises a width below the minimum: the 60 asked for the game numbers and the 50 for a new column
// both become 65.
void SetColumnWidth(QTreeWidget* grid, int column, int width) {
    grid->header()->resizeSection(column, std::max(width, kMinimumColumnWidth));
}

QTreeWidget* CreateGrid(QWidget* parent) {
    auto* grid = new QTreeWidget(parent);
    grid->setObjectName("lvwHist");
    grid->setGeometry(8, 8, 457, 169);
    grid->setRootIsDecorated(false);
    grid->setItemsExpandable(false);
    grid->setUniformRowHeights(true);
    // Rows stay in the order they were appended, which SetCell and TrimTo rely on when they
    // address them by position.
    grid->setSortingEnabled(false);
    QHeaderView* header = grid->header();
    header->setMinimumSectionSize(kMinimumColumnWidth);
    header->setSectionsClickable(false);
    header->setSectionsMovable(false);
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::Interactive);
    grid->setHeaderLabels({QStringLiteral("半荘回数")});
    SetColumnWidth(grid, 0, kGameNumberColumnWidth);
    return grid;
}

} // namespace

TfrmTodayHistory::TfrmTodayHistory(AppContext& context, Forms& forms)
    : CaptionedSideWindow(context, forms, "frmTodayHistory", QStringLiteral("本日分履歴"),
                          QSize(475, 216)) {
    lvwHist = CreateGrid(this);
    btnClose = new QPushButton(QStringLiteral("閉じる"), this);
    btnClose->setObjectName("btnClose");
    btnClose->setGeometry(200, 184, 65, 25);
    setTabOrder(lvwHist, btnClose);
    lvwHist->setFocus(); // the window's active control
    connect(btnClose, &QPushButton::clicked, this,
            [this] { RunCommand(context_.boxes, [this] { btnCloseClick(); }); });
}

void TfrmTodayHistory::Open() {
    ShowSideWindow(this, forms_.frmMAIN);
    // Takes the focus from the grid, which the constructor made the active control.
    btnClose->setFocus();
}

void TfrmTodayHistory::btnCloseClick() {
    // The main window was never disabled; it comes to the front all the same.
    ReturnToMainWindow(forms_.frmMAIN, this);
}

int TfrmTodayHistory::RowCount() const {
    return lvwHist->topLevelItemCount();
}

int TfrmTodayHistory::ColumnCount() const {
    return lvwHist->columnCount();
}

// The new row is blank and has the index RowCount() - 1; its texts come from SetCell.
void TfrmTodayHistory::AppendRow() {
    lvwHist->addTopLevelItem(new QTreeWidgetItem());
}

void TfrmTodayHistory::AddPlayerColumn(const QString& caption) {
    // The count before growing is the index of the added column: with only the game numbers
    // present, the first player gets column 1.
    const int column = lvwHist->columnCount();
    lvwHist->setColumnCount(column + 1);
    lvwHist->headerItem()->setText(column, caption);
    SetColumnWidth(lvwHist, column, kNewColumnWidth);
}

void TfrmTodayHistory::SetCell(int row, int column, const QString& text) {
    // The row must already exist, since topLevelItem gives null for an index outside the grid.
    lvwHist->topLevelItem(row)->setText(column, text);
}

// Taking an item out of the tree hands its ownership to the caller, hence the delete. With 5 rows,
// TrimTo(3, 2) deletes row 4, then row 3.
void TfrmTodayHistory::TrimTo(int rows, int columns) {
    while (RowCount() > rows)
        delete lvwHist->takeTopLevelItem(RowCount() - 1);
    // Only ever shrinks: setting a larger count would add columns without a player's caption.
    if (ColumnCount() > columns)
        lvwHist->setColumnCount(columns);
}
