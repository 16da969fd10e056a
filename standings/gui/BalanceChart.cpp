#include "standings/gui/BalanceChart.h"

#include "platform/CodePage.h"

#include <QApplication>
#include <QChartView>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QHBoxLayout>
#include <QLineSeries>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QValueAxis>

#include <algorithm>
#include <limits>

namespace {

// Points kept per line: four for each of this many spans of the period. At
// the chart's usual width a span is a few pixels, so a line keeps its shape,
// and Qt lays out and draws a few hundred points a line, not thousands.
constexpr std::size_t kChartColumns = 120;

constexpr int kLineWidth = 2;
constexpr qsizetype kPointsShownUpTo = 40;

// A day on the date axis: its noon in UTC, which is the same date in every
// time zone that the axis labels it in (offsets up to 12 hours), and takes no
// time zone look-up per point.
qreal DateAxisValue(long long day) {
    constexpr qreal kDay = 86400000.0;
    return (static_cast<qreal>(day) + 0.5) * kDay;
}

// Twenty colours, in pairs of a strong and a light tone; past them the
// colours come again as thin lines. Lines are solid: dashed lines take Qt's
// raster engine several times as long to draw.
QPen LinePen(std::size_t number) {
    static const QRgb colours[] = {
        0x1f77b4, 0xff7f0e, 0x2ca02c, 0xd62728, 0x9467bd, 0x8c564b, 0xe377c2,
        0x7f7f7f, 0xbcbd22, 0x17becf, 0xaec7e8, 0xffbb78, 0x98df8a, 0xff9896,
        0xc5b0d5, 0xc49c94, 0xf7b6d2, 0x393b79, 0xdbdb8d, 0x9edae5,
    };
    constexpr std::size_t kColours = std::size(colours);
    return QPen(QColor(colours[number % kColours]), number < kColours ? kLineWidth : 1);
}

QIcon LineIcon(const QPen& pen) {
    QPixmap swatch(24, 12);
    swatch.fill(Qt::transparent);
    QPainter painter(&swatch);
    painter.setPen(pen);
    painter.drawLine(1, 6, 23, 6);
    return QIcon(swatch);
}

} // namespace

BalanceChart::BalanceChart(Legend legend, QWidget* parent)
    : QWidget(parent), legendKind_(legend), view_(new QChartView), legend_(new QListWidget),
      dates_(new QDateTimeAxis), money_(new QValueAxis) {
    auto* chart = new QChart;
    chart->addAxis(dates_, Qt::AlignBottom);
    chart->addAxis(money_, Qt::AlignLeft);
    dates_->setFormat(QStringLiteral("yyyy/MM/dd"));
    dates_->setTickCount(6);
    // Qt 6.4 leaves a date axis out of the layout for good when its first
    // range is set after the chart is in its view: a range is set before.
    dates_->setRange(QDate(2000, 1, 1).startOfDay(), QDate(2000, 1, 2).startOfDay());
    money_->setLabelFormat(QStringLiteral("%.0f"));
    const QFont font = QApplication::font();
    dates_->setLabelsFont(font);
    money_->setLabelsFont(font);
    // Qt's own legend lays every entry out in the chart and pushes the axes
    // out once a group has a few dozen players; the list beside it scrolls.
    chart->legend()->hide();
    chart->setMargins(QMargins(4, 4, 4, 4));
    view_->setChart(chart);
    view_->setRenderHint(QPainter::Antialiasing);

    legend_->setObjectName(QStringLiteral("chartLegend"));
    legend_->setAccessibleName(QStringLiteral("凡例"));
    view_->setAccessibleName(QStringLiteral("収支の推移"));
    legend_->setToolTip(QStringLiteral("チェックした人の線を表示します"));
    legend_->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    if (legendKind_ == Legend::ShownLines) {
        legend_->setFrameShape(QFrame::NoFrame);
        legend_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_, 1);
    layout->addWidget(legend_);
}

void BalanceChart::SetPlayers(const LedgerHistory& history) {
    const QSignalBlocker block(legend_);
    view_->chart()->removeAllSeries();
    legend_->clear();
    lines_.clear();
    std::vector<bool> dated(history.Players().size(), false);
    for (std::size_t run = 0; run < history.DatedRunCount(); ++run) {
        for (const RunEntry& entry : history.EntriesOf(history.Runs()[run]))
            dated[entry.player] = true;
    }
    for (std::uint32_t player = 0; player < dated.size(); ++player) {
        if (!dated[player])
            continue;
        const QPen pen = LinePen(lines_.size());
        const QString name = QString::fromStdString(Cp932ToUtf8(history.Players()[player].name));
        auto* series = new QLineSeries;
        series->setName(name);
        series->setPen(pen);
        view_->chart()->addSeries(series);
        series->attachAxis(dates_);
        series->attachAxis(money_);
        auto* entry = new QListWidgetItem(LineIcon(pen), name, legend_);
        entry->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        entry->setData(Qt::UserRole, player);
        if (legendKind_ == Legend::EveryPlayer)
            entry->setCheckState(Qt::Unchecked);
        PlayerLine& line = lines_[player];
        line.series = series;
        line.entry = entry;
    }
    // As wide as the longest entry (check box, line, name) and the scroll bar,
    // measured once: the names stay.
    legend_->ensurePolished();
    const int scrollBar =
        legendKind_ == Legend::EveryPlayer ? legend_->verticalScrollBar()->sizeHint().width() : 0;
    legend_->setFixedWidth(legend_->sizeHintForColumn(0) + 2 * legend_->frameWidth() + scrollBar +
                           8);
}

void BalanceChart::SetLines(const std::vector<BalanceLine>& lines,
                            const std::vector<std::uint32_t>& shown) {
    for (auto& [player, line] : lines_)
        line.points.clear();
    for (const BalanceLine& balance : lines) {
        const auto found = lines_.find(balance.player);
        if (found == lines_.end())
            continue;
        PlayerLine& line = found->second;
        line.low = line.high = 0;
        for (const BalancePoint& point : ThinOut(balance.points, kChartColumns)) {
            const auto money = static_cast<qreal>(point.balance);
            line.points.append(QPointF(DateAxisValue(point.day), money));
            line.low = std::min(line.low, money);
            line.high = std::max(line.high, money);
        }
    }
    for (auto& [player, line] : lines_) {
        const bool listed = std::find(shown.begin(), shown.end(), player) != shown.end();
        ShowLine(line, line.userChoice ? line.userShows : listed);
    }
    ReplaceAxesAndSeries();
    if (legendKind_ == Legend::ShownLines)
        FitLegendHeight();
}

std::vector<std::uint32_t> BalanceChart::ShownPlayers() const {
    std::vector<std::uint32_t> players;
    for (const auto& [player, line] : lines_) {
        if (line.shown)
            players.push_back(player);
    }
    return players;
}

void BalanceChart::ToggleLine(QListWidgetItem* entry) {
    const auto found = lines_.find(entry->data(Qt::UserRole).toUInt());
    if (found == lines_.end())
        return;
    PlayerLine& line = found->second;
    line.userChoice = true;
    line.userShows = entry->checkState() == Qt::Checked;
    ShowLine(line, line.userShows);
    ReplaceAxesAndSeries();
}

// A player without a run in the period has no entry; the image lists only the
// lines it shows.
void BalanceChart::ShowLine(PlayerLine& line, bool shown) {
    line.shown = shown && !line.points.isEmpty();
    const QSignalBlocker block(legend_);
    if (legendKind_ == Legend::EveryPlayer)
        line.entry->setCheckState(shown ? Qt::Checked : Qt::Unchecked);
    line.entry->setHidden(line.points.isEmpty() || (legendKind_ == Legend::ShownLines && !shown));
}

// The axes span the shown lines, and the money axis always includes 0.
void BalanceChart::FitAxes() {
    qreal first = std::numeric_limits<qreal>::max();
    qreal last = std::numeric_limits<qreal>::lowest();
    qreal low = 0;
    qreal high = 0;
    for (const auto& [player, line] : lines_) {
        if (!line.shown)
            continue;
        first = std::min(first, line.points.front().x());
        last = std::max(last, line.points.back().x());
        low = std::min(low, line.low);
        high = std::max(high, line.high);
    }
    if (first > last)
        first = last = DateAxisValue(0);
    constexpr qint64 kDay = 86400000;
    const qint64 margin = first == last ? kDay : kDay / 4;
    // A tick a day at most, so that no date is labelled twice.
    const auto days = static_cast<int>((static_cast<qint64>(last - first) + 2 * margin) / kDay);
    dates_->setTickCount(std::clamp(days + 1, 2, 6));
    dates_->setRange(QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(first) - margin),
                     QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(last) + margin));
    money_->setRange(low, high > low ? high : low + 1);
    money_->applyNiceNumbers();
}

// Qt lays out (and strokes, for its hit tests) every series that holds points
// at each change of an axis: the series are emptied, the axes set, and only
// then are the shown lines' points put in, each laid out once.
void BalanceChart::ReplaceAxesAndSeries() {
    for (auto& [player, line] : lines_) {
        if (line.series->count() > 0)
            line.series->clear();
    }
    FitAxes();
    for (auto& [player, line] : lines_) {
        if (line.shown) {
            // A line of a few days shows its points: one day alone is no line.
            line.series->setPointsVisible(line.points.size() <= kPointsShownUpTo);
            line.series->replace(line.points);
        }
        line.series->setVisible(line.shown);
    }
}

// The image's legend is as tall as its entries, so that none is cut off.
void BalanceChart::FitLegendHeight() {
    int height = 2 * legend_->frameWidth();
    for (int row = 0; row < legend_->count(); ++row) {
        if (!legend_->item(row)->isHidden())
            height += legend_->sizeHintForRow(row);
    }
    legend_->setFixedHeight(height);
}
