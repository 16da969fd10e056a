#pragma once

#include "platform/qt/MessageBoxes.h"
#include "standings/core/LedgerHistory.h"
#include "standings/core/RunningBalance.h"
#include "standings/core/Standings.h"

#include <QHash>
#include <QMainWindow>

#include <optional>
#include <string>
#include <vector>

class BalanceChart;
class PeriodBar;
class PlayerDetailWindow;
class QLabel;
class QStackedWidget;
class QTableView;
class StandingsModel;
class StandingsSortProxy;
class WindowSettings;

// The window of the companion program: the period above, the standings table
// (sortable by any column, by 収支 at first) over the running-balance chart,
// the line that says what reading skipped, and the export of both. It only
// reads the data folders (several are pooled by name). A folder that is missing or holds no data
// file shows why, with a button to choose another, in place of the table.
class StandingsWindow : public QMainWindow {
    Q_OBJECT

public:
    // With settings, the window takes its size from them and keeps its size,
    // folder and period there; it fits the screen's free area either way.
    StandingsWindow(MessageBoxes& boxes, WindowSettings* settings = nullptr,
                    QWidget* parent = nullptr);

    // Reads the folder and shows it, keeping the period. Throws
    // DataFolderError for a missing folder; the window then stays as it was.
    void openFolder(const std::string& folder);
    // Several tables of one club, pooled by name (ReadLedgerHistories).
    void openFolders(const std::vector<std::string>& folders);
    // Says why there is no table (a folder that is missing) and offers to
    // choose a folder.
    void showFolderProblem(const QString& why);
    void setPeriod(const standings::Period& period);

    const StandingsModel& model() const { return *model_; }
    const BalanceChart& chart() const { return *chart_; }
    // The player's evenings of the period, in a window of their own, and the
    // player's line highlighted in the chart (what a row opened does).
    PlayerDetailWindow* openPlayerDetail(const QModelIndex& tableIndex);
    // The rows in the order the table shows them.
    std::vector<standings::StandingRow> rowsAsShown() const;
    std::vector<std::uint32_t> playersAsShown() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* buildProblemPage();
    void fitToScreen(QSize wanted);
    void fitColumns();
    void buildMenu();
    void showPeriod();
    std::optional<std::string> askFolder(const QString& caption);
    void chooseFolder();
    void addFolder();
    void reload();
    void saveCsv();
    void saveImage();
    // A file name chosen in a save dialog, empty when cancelled.
    QString askSavePath(const QString& caption, const QString& filters, const QString& suffix,
                        QString* chosenFilter);

    MessageBoxes& boxes_;
    WindowSettings* settings_;
    std::vector<std::string> folders_;
    standings::LedgerHistory history_;
    std::vector<standings::BalanceLine> lines_;
    PeriodBar* period_;
    StandingsModel* model_;
    StandingsSortProxy* sorted_;
    QTableView* table_;
    BalanceChart* chart_;
    QLabel* notes_;
    QLabel* gamesOnRecord_;          // from which date the games columns count
    QHash<QString, int> textWidths_; // fitColumns' measures, by text
    QStackedWidget* pages_;
    QWidget* standingsPage_;
    QLabel* problem_;
};
