/*
 * Fetches the player's evenings once, in the constructor, and shows them as a two-level tree: an
 * evening with its total, and below it the games on record. Each evening's item carries its index
 * into shown_, which is how openEvening gets from a clicked or activated item back to the run.
 * Double-clicks arrive through itemActivated and Enter through the event filter, and both end in
 * openEvening.
 */
#include "standings/gui/PlayerDetailWindow.h"

#include "platform/CodePage.h"
#include "standings/core/StandingsTable.h"
#include "standings/gui/CloseButtonBox.h"
#include "standings/gui/EveningDetailWindow.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace platform;
using namespace standings;
using namespace ledger;

namespace {

// The order must match the header labels set in the constructor, as these values are used as
// column numbers.
enum Column { EveningColumn, TotalColumn, GameColumn, RankColumn, PointsColumn, AmountColumn };

QString money(std::int64_t value) {
    return QString::fromStdString(MoneyText(value, NumberStyle::Grouped));
}

} // namespace

PlayerDetailWindow::PlayerDetailWindow(const LedgerHistory& history, const Period& period,
                                       std::uint32_t player, QWidget* parent)
    : QDialog(parent), history_(history), shown_(EveningsOfPlayer(history, period, player)),
      evenings_(new QTreeWidget) {
    setObjectName(QStringLiteral("playerDetail"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromStdString(Cp932ToUtf8(history.Players()[player].name) + " - " +
                                          PeriodTitle(period)));
    evenings_->setObjectName(QStringLiteral("playerEvenings"));
    evenings_->setAccessibleName(QStringLiteral("参加した回"));
    evenings_->setHeaderLabels({QStringLiteral("日付"), QStringLiteral("収支"),
                                QStringLiteral("半荘"), QStringLiteral("順位"),
                                QStringLiteral("素点"), QStringLiteral("金額")});
    evenings_->setUniformRowHeights(true);
    for (std::size_t at = 0; at < shown_.size(); ++at) {
        const PlayerEvening& evening = shown_[at];
        auto* item = new QTreeWidgetItem(evenings_);
        item->setText(EveningColumn, eveningTitle(*evening.run));
        item->setText(TotalColumn, money(evening.amount));
        // The index stays valid because shown_ is not changed after construction. Game rows below
        // carry no index of their own.
        item->setData(EveningColumn, Qt::UserRole, static_cast<qulonglong>(at));
        for (const GameOnRecord* game : evening.games) {
            // SeatOf's result is used unchecked, so evening.games must hold just games in which
            // this player has a seat.
            const RecordedSeat& seat = game->game.seats[*SeatOf(*game, player)];
            auto* row = new QTreeWidgetItem(item);
            row->setText(GameColumn, QString::number(game->game.number));
            row->setText(RankColumn, QString::number(seat.rank));
            row->setText(PointsColumn, money(seat.points));
            row->setText(AmountColumn, money(seat.amount));
        }
        // The lambda gathers the evening's row and its game rows so that one loop right-aligns the
        // figures of both; the date column keeps its default alignment.
        for (QTreeWidgetItem* row : [&] {
                 QList<QTreeWidgetItem*> rows{item};
                 for (int child = 0; child < item->childCount(); ++child)
                     rows << item->child(child);
                 return rows;
             }()) {
            for (const int column :
                 {TotalColumn, GameColumn, RankColumn, PointsColumn, AmountColumn})
                row->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
        }
    }
    // Expanded before the columns are fitted, since rows inside a collapsed evening do not count
    // towards a column's width.
    evenings_->expandAll();
    for (int column = 0; column < evenings_->columnCount(); ++column)
        evenings_->resizeColumnToContents(column);
    connect(evenings_, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { openEvening(item); });
    evenings_->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(evenings_);
    addCloseButtonBox(this, layout);
    resize(std::max(420, evenings_->header()->length() + 40), 420);
}

// The tree opens an evening on Enter and leaves the key unused, and a dialog
// presses its default button (閉じる) with a key its child left: Enter on an
// evening would open it and close this window. The key ends here instead.
bool PlayerDetailWindow::eventFilter(QObject* watched, QEvent* event) {
    // Without a current item there is nothing to open, and the key takes its normal way through
    // the dialog.
    if (watched == evenings_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && evenings_->currentItem()) {
            openEvening(evenings_->currentItem());
            // The tree does not see the key either, so itemActivated cannot open the same evening
            // a second time.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void PlayerDetailWindow::openEvening(QTreeWidgetItem* item) {
    if (item == nullptr)
        return;
    // A game's row must be swapped for its evening first: its own user data is empty, would read
    // as 0 and open the first evening in the list.
    if (item->parent() != nullptr)
        item = item->parent();
    const auto at = item->data(EveningColumn, Qt::UserRole).toULongLong();
    // The new window is a child of this one and goes when this one is deleted; closed earlier, it
    // deletes itself. It is not modal, so several evenings can be open side by side.
    auto* evening = new EveningDetailWindow(history_, *shown_[at].run, this);
    evening->show();
}
