#pragma once

#include "standings/core/RunningBalance.h"

#include <QColor>
#include <QPen>
#include <QWidget>

#include <map>
#include <optional>
#include <vector>

class QCategoryAxis;
class QChartView;
class QLabel;
class QLineSeries;
class QListWidget;
class QListWidgetItem;
class QStackedWidget;
class QValueAxis;

// The lines' colours: thirty that stay apart from each other (in CIELAB at
// least 30 apart) and from the white ground; past them they come again.
QColor lineColour(std::size_t number);

// Each player's running balance over a period: x the date, y the money, one
// line per player, and beside it the legend: an entry per player with a run
// in the period, whose check box shows or hides the line, in the table's
// order. Lines are shown for the players the window picks (the top of the
// table) unless the user showed or hid them, which holds across periods. The
// pointer on a line shows its date and balance; where there is no line to
// draw, the chart says so instead of drawing empty axes.
class BalanceChart : public QWidget {
    Q_OBJECT

public:
    // Every entry, to choose from (the window), or the shown lines' entries
    // alone, all in view (the image).
    enum class Legend { EveryPlayer, ShownLines };

    explicit BalanceChart(Legend legend = Legend::EveryPlayer, QWidget* parent = nullptr);

    // A new folder: one line for each player of the history with a dated run.
    void setPlayers(const standings::LedgerHistory& history);
    // The lines of a period, and the players shown unless the user chose.
    void setLines(const std::vector<standings::BalanceLine>& lines,
                  const std::vector<std::uint32_t>& shown);
    // The legend's entries in this order of players; the others after them.
    void orderLegend(const std::vector<std::uint32_t>& players);
    // The players whose line is shown.
    std::vector<std::uint32_t> shownPlayers() const;
    QListWidget* legendList() const { return legend_; }
    QChartView* view() const { return view_; }
    // The user checked or unchecked a legend entry: its line shows or hides,
    // and stays so across periods.
    void toggleLine(QListWidgetItem* entry);
    // Every line of the period shown, or none, as the user's choice.
    void showAll(bool shown);
    // The player's line drawn wider than the others, and shown (not as the
    // user's choice: the legend keeps what the user chose).
    void highlightLine(std::uint32_t player);
    std::optional<std::uint32_t> highlightedPlayer() const { return highlighted_; }
    // What the chart says in place of the lines; empty while it draws them.
    QString emptyText() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct PlayerLine {
        QLineSeries* series = nullptr; // made when first shown
        QListWidgetItem* entry = nullptr;
        QPen pen;
        // The period's points (thinned), and their extent: a hidden line
        // leaves them out of its series, which Qt would otherwise lay out
        // again at every change of the axes.
        QList<QPointF> points;
        qreal low = 0;
        qreal high = 0;
        QString name;
        bool shown = false;
        bool userChoice = false;
        bool userShows = false;
    };

    void showLine(PlayerLine& line, bool shown);
    void replaceAxesAndSeries();
    void fitAxes();
    void fitLegendHeight();
    void showPointer(const PlayerLine& line, const QPointF& at);
    QLineSeries* addSeries(std::uint32_t player, const PlayerLine& line);
    void setNiceMoneyRange(qreal low, qreal high);
    QPen penOf(std::uint32_t player, const PlayerLine& line) const;

    Legend legendKind_;
    QStackedWidget* drawing_;
    QChartView* view_;
    QLabel* empty_;
    QListWidget* legend_;
    QCategoryAxis* dates_;
    QValueAxis* money_;
    std::map<std::uint32_t, PlayerLine> lines_;
    bool linesPending_ = false; // lines and axes to set when shown
    std::optional<std::uint32_t> highlighted_;
};
