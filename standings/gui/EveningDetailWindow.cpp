/*
 * Looks up the run's games in the history, lets EveningGridOf arrange them by player, and writes
 * the result as text into a tree widget used as a flat table. All of this happens in the
 * constructor; the window keeps just the widget, so a later change of the history does not show in
 * it. The title function also names the evenings in the player's detail window.
 */
#include "standings/gui/EveningDetailWindow.h"

#include "platform/CodePage.h"
#include "standings/core/EveningDetail.h"
#include "standings/core/StandingsTable.h"
#include "standings/gui/CloseButtonBox.h"

#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace ledger;
using namespace standings;
using namespace platform;

QString eveningTitle(const RunRecord& run) {
    if (!run.stamp)
        return QStringLiteral("日付不明");
    QString title = QString::fromStdString(DateText(run.stamp->date));
    // A negative minute count means that no time is shown, just the date. Hours are not padded but
    // minutes are: 1265 becomes 21:05.
    if (run.stamp->minutes >= 0)
        title += QStringLiteral(" %1:%2")
                     .arg(run.stamp->minutes / 60)
                     .arg(run.stamp->minutes % 60, 2, 10, QLatin1Char('0'));
    return title;
}

EveningDetailWindow::EveningDetailWindow(const LedgerHistory& history, const RunRecord& run,
                                         QWidget* parent)
    : QDialog(parent), grid_(new QTreeWidget) {
    setObjectName(QStringLiteral("eveningDetail"));
    // Closing deletes the window, so it must be created with new, and a pointer to it is stale
    // after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(eveningTitle(run) + QStringLiteral(" の半荘"));
    grid_->setObjectName(QStringLiteral("eveningGrid"));
    grid_->setAccessibleName(QStringLiteral("本日分履歴"));
    grid_->setRootIsDecorated(false);
    grid_->setUniformRowHeights(true);

    const std::vector<const GameOnRecord*> games = GamesOfRun(history, run);
    const EveningGrid grid = EveningGridOf(games);
    QStringList titles{QStringLiteral("半荘回数")};
    for (const std::uint32_t player : grid.players)
        titles << QString::fromStdString(Cp932ToUtf8(history.Players()[player].name));
    grid_->setHeaderLabels(titles);
    for (std::size_t game = 0; game < games.size(); ++game) {
        auto* row = new QTreeWidgetItem(grid_);
        row->setText(0, QString::number(games[game]->game.number));
        for (std::size_t column = 0; column < grid.players.size(); ++column) {
            // The amounts are indexed by the game's place in games and the player's place in
            // grid.players, so rows and columns must keep those orders. A missing amount leaves
            // the cell blank, which keeps it apart from an amount of 0.
            const std::optional<std::int32_t> amount = grid.amounts[game][column];
            // Column 0 holds the game's number, so the players start at column 1.
            row->setText(static_cast<int>(column) + 1,
                         amount ? QString::fromStdString(MoneyText(*amount, NumberStyle::Grouped))
                                : QString());
            row->setTextAlignment(static_cast<int>(column) + 1, Qt::AlignRight | Qt::AlignVCenter);
        }
    }
    for (int column = 0; column < grid_->columnCount(); ++column)
        grid_->resizeColumnToContents(column);

    auto* layout = new QVBoxLayout(this);
    if (games.empty()) {
        auto* none =
            new QLabel(QStringLiteral("この回の半荘は対局の記録 (Games.csv) にありません。"));
        none->setObjectName(QStringLiteral("noGames"));
        layout->addWidget(none);
    }
    layout->addWidget(grid_);
    addCloseButtonBox(this, layout);
    // The columns must be fitted before this, as the header's length sets the width: 500 gives
    // 540, while anything under 320 stays at 360.
    resize(std::max(360, grid_->header()->length() + 40), 300);
}
