/*
 * Serves the standings rows to a view in two forms: display text made by CellText, and a typed
 * value under kSortRole for a proxy to compare. setRows replaces history and rows together, and
 * both are read again whenever a cell is asked for. data passes sort requests to sortKey, which
 * hands the games columns on to gamesSortKey. The values chosen there for missing figures work
 * together with the first sort direction that headerData gives for each column.
 */
#include "standings/gui/StandingsModel.h"

#include <QBrush>
#include <QColor>

#include <limits>

using namespace ledger;
using namespace standings;

void StandingsModel::setRows(const LedgerHistory* history, std::vector<StandingRow> rows) {
    // History and rows change between begin and end, so views drop their old indexes and never
    // pair new rows with the old history.
    beginResetModel();
    history_ = history;
    rows_ = std::move(rows);
    endResetModel();
}

int StandingsModel::rowCount(const QModelIndex& parent) const {
    // The table is flat: a valid parent is a cell, and a cell has no children.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int StandingsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kStandingsColumnCount;
}

QVariant StandingsModel::data(const QModelIndex& index, int role) const {
    // Until setRows has supplied a history there is nothing to format a cell with.
    if (!index.isValid() || history_ == nullptr)
        return {};
    const StandingRow& row = rows_[static_cast<std::size_t>(index.row())];
    const auto column = static_cast<StandingsColumn>(index.column());
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromStdString(CellText(*history_, row, column, NumberStyle::Grouped));
    // Grouped text would sort wrongly, as "1,000" comes before "900" when compared as text.
    case kSortRole:
        return sortKey(row, column);
    case Qt::TextAlignmentRole:
        return column == StandingsColumn::Name || column == StandingsColumn::Reconciliation
                   ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                   : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::ForegroundRole:
        // Red marks a balance below zero, with 0 left in the normal colour, and any reconciliation
        // other than a match, including those where no comparison was possible.
        if ((column == StandingsColumn::Balance && row.balance < 0) ||
            (column == StandingsColumn::Reconciliation &&
             row.reconciliation.state != Reconciliation::State::Match))
            return QBrush(QColor(0xC0, 0x00, 0x00));
        return {};
    case Qt::ToolTipRole:
        return column == StandingsColumn::Reconciliation ? QVariant(reconciliationTip(row))
                                                         : QVariant();
    default:
        return {};
    }
}

QVariant StandingsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Row headers get no text from the model.
    if (orientation != Qt::Horizontal || section < 0 || section >= kStandingsColumnCount)
        return {};
    const auto column = static_cast<StandingsColumn>(section);
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromUtf8(ColumnTitle(column));
    case Qt::InitialSortOrderRole:
        // A first click on a figure asks who has the most of it (the newest
        // 最終参加); 順位, names and 照合 read from the top.
        // 平均順位 reads like 順位: the best, the smallest, first.
        return column == StandingsColumn::Rank || column == StandingsColumn::Name ||
                       column == StandingsColumn::MeanRank ||
                       column == StandingsColumn::Reconciliation
                   ? Qt::AscendingOrder
                   : Qt::DescendingOrder;
    default:
        return {};
    }
}

// Rows without a run sort below every played row in the figures of a run.
QVariant StandingsModel::sortKey(const StandingRow& row, StandingsColumn column) const {
    // Balances can be negative, so 0 or -1 would land among real figures; the smallest 64-bit
    // value lies below them.
    constexpr qlonglong kNoRun = std::numeric_limits<qlonglong>::min();
    // Must come before the switch, which has no cases for the games columns and would give them an
    // empty key.
    if (IsGamesColumn(column))
        return gamesSortKey(row.games, column);
    const bool played = row.runs > 0;
    switch (column) {
    case StandingsColumn::Rank:
        return row.rank;
    case StandingsColumn::Name:
        return QString::fromStdString(CellText(*history_, row, column, NumberStyle::Plain));
    case StandingsColumn::Runs:
        return row.runs;
    case StandingsColumn::Balance:
        return qlonglong{row.balance};
    case StandingsColumn::Average:
        // Both branches give a qlonglong, so the column's keys are compared as numbers of one
        // type. The same holds for the best, the worst and the last date.
        return played ? qlonglong{AverageOfRun(row)} : kNoRun;
    case StandingsColumn::Best:
        return played ? qlonglong{row.best} : kNoRun;
    case StandingsColumn::Worst:
        return played ? qlonglong{row.worst} : kNoRun;
    // A share lies between 0 and 1, so -1.0 puts a row without runs below a played row that has no
    // plus run.
    case StandingsColumn::PlusRate:
        // The share itself: two shares that show the same tenth still sort apart.
        return played ? static_cast<qreal>(row.plusRuns) / row.runs : -1.0;
    case StandingsColumn::LastDate:
        return row.lastDate ? qlonglong{DaysSinceEpoch(*row.lastDate)} : kNoRun;
    case StandingsColumn::Reconciliation:
        // Agreement first, then the differences by size, then what cannot be compared.
        switch (row.reconciliation.state) {
        case Reconciliation::State::Match:
            return qlonglong{0};
        case Reconciliation::State::Differs:
            // The sign is dropped: differences of -500 and 500 count as equally large.
            return qlonglong{std::llabs(row.reconciliation.Difference())};
        default:
            // The largest value puts these rows at the bottom in ascending order, the direction of
            // the column's first click.
            return std::numeric_limits<qlonglong>::max();
        }
    default: // the games columns, above
        break;
    }
    return {};
}

// Shares and means themselves: two that show the same text still sort apart.
// A row without games sorts below the others from either end's first click:
// the lowest in descending columns, the highest in 平均順位.
QVariant StandingsModel::gamesSortKey(const RankStatistics& games, StandingsColumn column) {
    // Shares run from 0 to 1, so -1.0 keeps a player without games below one whose share is 0, and
    // the division by zero is avoided.
    const auto share = [&](int count) {
        return games.games > 0 ? static_cast<qreal>(count) / games.games : -1.0;
    };
    switch (column) {
    case StandingsColumn::Games:
        return games.games > 0 ? games.games : -1;
    case StandingsColumn::MeanRank: {
        qreal rankSum = 0;
        // ranks[0] counts first places, hence rank + 1 as the weight. Counts of 2, 1, 0 and 1 over
        // 4 games give (2 + 2 + 0 + 4) / 4 = 2.0.
        for (std::size_t rank = 0; rank < games.ranks.size(); ++rank)
            rankSum += static_cast<qreal>(rank + 1) * games.ranks[rank];
        // 5.0 is worse than a mean of straight fourth places, so a row without games comes last in
        // ascending order.
        return games.games > 0 ? rankSum / games.games : 5.0;
    }
    case StandingsColumn::FirstRate:
    case StandingsColumn::SecondRate:
    case StandingsColumn::ThirdRate:
    case StandingsColumn::FourthRate:
        // Relies on the four rate columns following each other in the enum in rank order:
        // ThirdRate minus FirstRate is 2, the index of third places.
        return share(games.ranks[static_cast<std::size_t>(
            static_cast<int>(column) - static_cast<int>(StandingsColumn::FirstRate))]);
    case StandingsColumn::TopTwoRate:
        return share(games.ranks[0] + games.ranks[1]);
    case StandingsColumn::BustedRate:
        return share(games.busted);
    case StandingsColumn::MeanPoints:
        // A mean of points can be negative, so -1 would not do here. For a floating type min() is
        // the smallest positive value, so the lowest one is written as -max().
        return games.games > 0 ? static_cast<qreal>(games.pointsSum) / games.games
                               : -std::numeric_limits<qreal>::max();
    case StandingsColumn::BestPoints:
        // For an integer type min() is the lowest value, unlike the floating case above.
        return games.games > 0 ? qlonglong{games.bestPoints}
                               : std::numeric_limits<qlonglong>::min();
    default:
        return {};
    }
}

QString StandingsModel::reconciliationTip(const StandingRow& row) const {
    const Reconciliation& r = row.reconciliation;
    const QString daySheets =
        QStringLiteral("Day.ini の合計 (全期間): %1")
            .arg(QString::fromStdString(MoneyText(r.daySheetSum, NumberStyle::Grouped)));
    // The file's total is quoted just for the two states in which it was compared; the others give
    // the reason why it was not. The sum of the day sheets ends the text in all four.
    switch (r.state) {
    case Reconciliation::State::Match:
    case Reconciliation::State::Differs:
        return QStringLiteral("PlayerDate.ini の総計: %1\n")
                   .arg(QString::fromStdString(MoneyText(r.fileTotal, NumberStyle::Grouped))) +
               daySheets;
    case Reconciliation::State::NotRegistered:
        return QStringLiteral("PlayerDate.ini の参加者にありません\n") + daySheets;
    case Reconciliation::State::NotAnInteger:
        return QStringLiteral("PlayerDate.ini の総計が整数ではありません\n") + daySheets;
    }
    return {};
}
