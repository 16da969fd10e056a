#pragma once

#include "standings/core/StandingsTable.h"

#include <QAbstractTableModel>

#include <vector>

// The standings of one period for a QTableView: the cells as text, and a sort
// key per cell under kSortRole, so a sort proxy orders any column by value.
class StandingsModel : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr int kSortRole = Qt::UserRole + 1;

    explicit StandingsModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    // The history must outlive the rows (the window keeps both).
    void setRows(const standings::LedgerHistory* history, std::vector<standings::StandingRow> rows);
    const std::vector<standings::StandingRow>& rows() const { return rows_; }
    const standings::LedgerHistory* history() const { return history_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QVariant sortKey(const standings::StandingRow& row, standings::StandingsColumn column) const;
    static QVariant gamesSortKey(const standings::RankStatistics& games,
                                 standings::StandingsColumn column);
    QString reconciliationTip(const standings::StandingRow& row) const;

    const standings::LedgerHistory* history_ = nullptr;
    std::vector<standings::StandingRow> rows_;
};
