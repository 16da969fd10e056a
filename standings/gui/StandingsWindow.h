#pragma once

#include "platform/qt/MessageBoxes.h"
#include "standings/core/LedgerHistory.h"
#include "standings/core/RunningBalance.h"
#include "standings/core/Standings.h"

#include <QMainWindow>

#include <string>
#include <vector>

class BalanceChart;
class PeriodBar;
class QLabel;
class QSortFilterProxyModel;
class QTableView;
class StandingsModel;

// The window of the companion program: the period above, the standings table
// (sortable by any column, by 収支 at first) over the running-balance chart,
// the line that says what reading skipped, and the export of both. It only
// reads the data folder.
class StandingsWindow : public QMainWindow {
    Q_OBJECT

public:
    StandingsWindow(MessageBoxes& boxes, QWidget* parent = nullptr);

    // Reads the folder and shows it, keeping the period. Throws
    // EDataFolderError for a missing folder; the window then stays as it was.
    void OpenFolder(const std::string& folder);
    void SetPeriod(const Period& period);

    const StandingsModel& Model() const { return *model_; }
    const BalanceChart& Chart() const { return *chart_; }
    // The rows in the order the table shows them.
    std::vector<StandingRow> RowsAsShown() const;

private:
    void BuildMenu();
    void ShowPeriod();
    void ChooseFolder();
    void Reload();
    void SaveCsv();
    void SaveImage();
    // A file name chosen in a save dialog, empty when cancelled.
    QString AskSavePath(const QString& caption, const QString& filters, const QString& suffix,
                        QString* chosenFilter);

    MessageBoxes& boxes_;
    std::string folder_;
    LedgerHistory history_;
    std::vector<BalanceLine> lines_;
    PeriodBar* period_;
    StandingsModel* model_;
    QSortFilterProxyModel* sorted_;
    QTableView* table_;
    BalanceChart* chart_;
    QLabel* notes_;
};
