#include "standings/gui/BalanceChart.h"

#include "platform/CodePage.h"
#include "standings/core/StandingsTable.h"
#include "standings/gui/DateTicks.h"

#include <QApplication>
#include <QCategoryAxis>
#include <QChartView>
#include <QCursor>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace platform;
using namespace standings;

namespace {

// Points kept per line: four for each of this many spans of the period. At
// the chart's usual width (700 to 800 pixels) a span is some 11 pixels and
// keeps its first, lowest, highest and last point, so a line keeps its shape
// and its extremes, and Qt lays out, strokes and draws a quarter of a
// thousand points a line, not thousands (each point costs at every change).
constexpr std::size_t kChartColumns = 64;

constexpr int kLineWidth = 2;
constexpr qreal kDay = 86400000.0; // milliseconds
constexpr qsizetype kPointsShownUpTo = 40;

// A day on the date axis: its noon, in milliseconds since 1970/01/01, so
// that the tick at the start of its day stands just before it.
qreal dateAxisValue(long long day) {
    return (static_cast<qreal>(day) + 0.5) * kDay;
}

long long dayOfAxisValue(qreal value) {
    return static_cast<long long>(std::floor(value / kDay));
}

// Steps on the money axis asked for, before they are made round.
constexpr int kMoneyTicks = 5;

// Labels on the date axis at most; the axis is a few hundred pixels wide.
constexpr int kDateTicks = 6;

// Picked one by one from an even grid of colours, each the farthest (in
// CIELAB) from those picked before it, with none too light for the white
// ground or too dark to tell from black: any two of the thirty are at least
// 30 apart. Lines are solid: dashed lines take Qt's raster engine several
// times as long to draw.
constexpr QRgb kLineColours[] = {
    0x1f77b4, 0xff0000, 0x00cc00, 0x0000ff, 0xff33bb, 0x665500, 0x11ccaa, 0xff9999,
    0x441188, 0x660033, 0xff9900, 0xaabb11, 0x005544, 0xcc99ff, 0xdd11ff, 0x007711,
    0xff2266, 0xaabbbb, 0x882200, 0x0055ff, 0xddaa66, 0x665566, 0x99bb77, 0x2277ee,
    0xbb5599, 0x00bbdd, 0xee7744, 0x22cc66, 0x223377, 0xbb66ff,
};
constexpr std::size_t kColours = std::size(kLineColours);

QPen linePen(std::size_t number) {
    return QPen(lineColour(number), number < kColours ? kLineWidth : 1);
}

// Legend entries sort by the place the table gives their player.
constexpr int kPlaceRole = Qt::UserRole + 1;

class LegendEntry : public QListWidgetItem {
public:
    using QListWidgetItem::QListWidgetItem;
    bool operator<(const QListWidgetItem& other) const override {
        return data(kPlaceRole).toLongLong() < other.data(kPlaceRole).toLongLong();
    }
};

QIcon lineIcon(const QPen& pen) {
    QPixmap swatch(24, 12);
    swatch.fill(Qt::transparent);
    QPainter painter(&swatch);
    painter.setPen(pen);
    painter.drawLine(1, 6, 23, 6);
    return QIcon(swatch);
}

} // namespace

QColor lineColour(std::size_t number) {
    return QColor(kLineColours[number % kColours]);
}

BalanceChart::BalanceChart(Legend legend, QWidget* parent)
    : QWidget(parent), legendKind_(legend), drawing_(new QStackedWidget), view_(new QChartView),
      empty_(new QLabel), legend_(new QListWidget), dates_(new QCategoryAxis),
      money_(new QValueAxis) {
    auto* chart = new QChart;
    chart->addAxis(dates_, Qt::AlignBottom);
    chart->addAxis(money_, Qt::AlignLeft);
    dates_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    dates_->setRange(0, kDay);
    // Money as the table writes it, 1,500,000: Qt groups the digits only
    // when it writes numbers in a locale that groups them.
    chart->setLocale(QLocale(QLocale::Japanese, QLocale::Japan));
    chart->setLocalizeNumbers(true);
    money_->setLabelFormat(QStringLiteral("%.0f"));
    const QFont font = QApplication::font();
    dates_->setLabelsFont(font);
    money_->setLabelsFont(font);
    // Qt's own legend lays every entry out in the chart and pushes the axes
    // out once a group has a few dozen players; the list beside it scrolls.
    chart->legend()->hide();
    chart->setMargins(QMargins(4, 4, 4, 4));
    QChart* const chartOfTheView = view_->chart();
    view_->setChart(chart);
    delete chartOfTheView; // setChart hands the view's own first chart back
    view_->setRenderHint(QPainter::Antialiasing);

    empty_->setObjectName(QStringLiteral("chartEmpty"));
    empty_->setAlignment(Qt::AlignCenter);
    empty_->setWordWrap(true);
    drawing_->addWidget(view_);
    drawing_->addWidget(empty_);

    legend_->setObjectName(QStringLiteral("chartLegend"));
    legend_->setAccessibleName(QStringLiteral("凡例"));
    view_->setAccessibleName(QStringLiteral("収支の推移"));
    legend_->setToolTip(QStringLiteral("チェックした人の線を表示します"));
    legend_->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    auto* side = new QVBoxLayout;
    side->addWidget(legend_, 1);
    if (legendKind_ == Legend::ShownLines) {
        legend_->setFrameShape(QFrame::NoFrame);
        legend_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    } else {
        auto* buttons = new QHBoxLayout;
        for (const auto& [text, shown] : {std::pair{QStringLiteral("すべて表示"), true},
                                          std::pair{QStringLiteral("すべて隠す"), false}}) {
            auto* button = new QPushButton(text);
            button->setObjectName(shown ? QStringLiteral("showAllLines")
                                        : QStringLiteral("hideAllLines"));
            connect(button, &QPushButton::clicked, this, [this, shown = shown] { showAll(shown); });
            buttons->addWidget(button);
        }
        side->addLayout(buttons);
    }
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(drawing_, 1);
    layout->addLayout(side);
}

void BalanceChart::setPlayers(const LedgerHistory& history) {
    const QSignalBlocker block(legend_);
    view_->chart()->removeAllSeries();
    legend_->clear();
    lines_.clear();
    highlighted_.reset();
    std::vector<bool> dated(history.Players().size(), false);
    for (std::size_t run = 0; run < history.DatedRunCount(); ++run) {
        for (const RunEntry& entry : history.EntriesOf(history.Runs()[run]))
            dated[entry.player] = true;
    }
    for (std::uint32_t player = 0; player < dated.size(); ++player) {
        if (!dated[player])
            continue;
        const QPen pen = linePen(lines_.size());
        const QString name = QString::fromStdString(Cp932ToUtf8(history.Players()[player].name));
        auto* entry = new LegendEntry(lineIcon(pen), name, legend_);
        entry->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        entry->setData(Qt::UserRole, player);
        if (legendKind_ == Legend::EveryPlayer)
            entry->setCheckState(Qt::Unchecked);
        PlayerLine& line = lines_[player];
        line.pen = pen;
        line.entry = entry;
        line.name = name;
    }
    // As wide as the longest entry (check box, line, name) and the scroll bar,
    // measured once: the names stay.
    legend_->ensurePolished();
    const int scrollBar =
        legendKind_ == Legend::EveryPlayer ? legend_->verticalScrollBar()->sizeHint().width() : 0;
    legend_->setFixedWidth(legend_->sizeHintForColumn(0) + 2 * legend_->frameWidth() + scrollBar +
                           8);
}

void BalanceChart::setLines(const std::vector<BalanceLine>& lines,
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
            line.points.append(QPointF(dateAxisValue(point.day), money));
            line.low = std::min(line.low, money);
            line.high = std::max(line.high, money);
        }
    }
    for (auto& [player, line] : lines_) {
        const bool listed = std::find(shown.begin(), shown.end(), player) != shown.end();
        showLine(line, line.userChoice ? line.userShows : listed);
    }
    replaceAxesAndSeries();
    if (legendKind_ == Legend::ShownLines)
        fitLegendHeight();
}

void BalanceChart::orderLegend(const std::vector<std::uint32_t>& players) {
    const QSignalBlocker block(legend_);
    for (auto& [player, line] : lines_)
        line.entry->setData(kPlaceRole, static_cast<qlonglong>(players.size() + player));
    for (std::size_t place = 0; place < players.size(); ++place) {
        const auto found = lines_.find(players[place]);
        if (found != lines_.end())
            found->second.entry->setData(kPlaceRole, static_cast<qlonglong>(place));
    }
    legend_->sortItems();
}

std::vector<std::uint32_t> BalanceChart::shownPlayers() const {
    std::vector<std::uint32_t> players;
    for (const auto& [player, line] : lines_) {
        if (line.shown)
            players.push_back(player);
    }
    return players;
}

void BalanceChart::toggleLine(QListWidgetItem* entry) {
    const auto found = lines_.find(entry->data(Qt::UserRole).toUInt());
    if (found == lines_.end())
        return;
    PlayerLine& line = found->second;
    line.userChoice = true;
    line.userShows = entry->checkState() == Qt::Checked;
    showLine(line, line.userShows);
    replaceAxesAndSeries();
}

// The players without a run in the period keep their choice too: they have
// no entry to show or hide now.
void BalanceChart::showAll(bool shown) {
    for (auto& [player, line] : lines_) {
        if (line.points.isEmpty())
            continue;
        line.userChoice = true;
        line.userShows = shown;
        showLine(line, shown);
    }
    replaceAxesAndSeries();
}

QString BalanceChart::emptyText() const {
    return drawing_->currentWidget() == empty_ ? empty_->text() : QString();
}

// The nearest point of the line kept for drawing: with many days a span of a
// few pixels keeps its first, lowest, highest and last day, so the pointer
// reads a day that the line passes through.
void BalanceChart::showPointer(const PlayerLine& line, const QPointF& at) {
    if (line.points.isEmpty())
        return;
    const auto nearest = std::min_element(
        line.points.begin(), line.points.end(), [&](const QPointF& a, const QPointF& b) {
            return std::abs(a.x() - at.x()) < std::abs(b.x() - at.x());
        });
    const QDate date = QDate(1970, 1, 1).addDays(dayOfAxisValue(nearest->x()));
    const QString text = line.name + QLatin1Char('\n') +
                         date.toString(QStringLiteral("yyyy/MM/dd")) + QLatin1Char('\n') +
                         QString::fromStdString(MoneyText(static_cast<std::int64_t>(nearest->y()),
                                                          NumberStyle::Grouped));
    QToolTip::showText(QCursor::pos(), text, view_);
}

// A player without a run in the period has no entry; the image lists only the
// lines it shows.
void BalanceChart::showLine(PlayerLine& line, bool shown) {
    line.shown = shown && !line.points.isEmpty();
    const QSignalBlocker block(legend_);
    if (legendKind_ == Legend::EveryPlayer)
        line.entry->setCheckState(shown ? Qt::Checked : Qt::Unchecked);
    line.entry->setHidden(line.points.isEmpty() || (legendKind_ == Legend::ShownLines && !shown));
}

// The axes span the shown lines, and the money axis always includes 0. With
// no line to draw the chart says why instead.
void BalanceChart::fitAxes() {
    qreal first = std::numeric_limits<qreal>::max();
    qreal last = std::numeric_limits<qreal>::lowest();
    qreal low = 0;
    qreal high = 0;
    bool anyRun = false;
    for (const auto& [player, line] : lines_) {
        anyRun = anyRun || !line.points.isEmpty();
        if (!line.shown)
            continue;
        first = std::min(first, line.points.front().x());
        last = std::max(last, line.points.back().x());
        low = std::min(low, line.low);
        high = std::max(high, line.high);
    }
    if (first > last) {
        empty_->setText(anyRun
                            ? QStringLiteral("表示する線がありません。凡例で人を選んでください。")
                            : QStringLiteral("この期間には日付のある記録がありません。"));
        drawing_->setCurrentWidget(empty_);
        return;
    }
    drawing_->setCurrentWidget(view_);
    const qreal margin = first == last ? kDay : kDay / 4;
    const qreal from = first - margin;
    const qreal to = last + margin;
    for (const QString& label : dates_->categoriesLabels())
        dates_->remove(label);
    dates_->setStartValue(from);
    for (const DateTick& tick : dateTicks(dayOfAxisValue(from) + 1, dayOfAxisValue(to), kDateTicks))
        dates_->append(tick.label, static_cast<qreal>(tick.day) * kDay);
    dates_->setRange(from, to);
    setNiceMoneyRange(low, high > low ? high : low + 1);
}

// The money axis from low to high widened to round steps, as
// QValueAxis::applyNiceNumbers widens it (Qt's "loose nice numbers"): that
// would lay the chart out once more after the range is set, at every period
// and every line shown or hidden.
void BalanceChart::setNiceMoneyRange(qreal low, qreal high) {
    const auto nice = [](qreal x, bool ceiling) {
        const qreal power = std::pow(10.0, std::floor(std::log10(x)));
        const qreal q = x / power;
        if (ceiling)
            return (q <= 1 ? 1 : q <= 2 ? 2 : q <= 5 ? 5 : 10) * power;
        return (q < 1.5 ? 1 : q < 3 ? 2 : q < 7 ? 5 : 10) * power;
    };
    const qreal step = nice(nice(high - low, true) / (kMoneyTicks - 1), false);
    const qreal first = std::floor(low / step);
    const qreal last = std::ceil(high / step);
    money_->setTickCount(static_cast<int>(last - first) + 1);
    money_->setRange(first * step, last * step);
}

// Qt lays out (and strokes, for its hit tests) every series that holds points
// at each change of an axis: the series are emptied, the axes set, and only
// then are the shown lines' points put in, each laid out once.
void BalanceChart::replaceAxesAndSeries() {
    // A chart not shown yet has no size of its own: Qt would lay every line
    // out at a made-up size, and again once shown. The lines go in when it
    // shows.
    linesPending_ = !isVisible();
    if (linesPending_)
        return;
    for (auto& [player, line] : lines_) {
        if (line.series != nullptr && line.series->count() > 0)
            line.series->clear();
    }
    fitAxes();
    // The new axes take their room in the chart's next layout, which Qt
    // posts: laid out now, before the points go in, each line is laid out
    // (and stroked) once, where it would be again at each step of that layout.
    QCoreApplication::sendPostedEvents(view_->chart(), QEvent::LayoutRequest);
    for (auto& [player, line] : lines_) {
        if (line.shown) {
            if (line.series == nullptr)
                line.series = addSeries(player, line);
            // A line of a few days shows its points: one day alone is no line.
            line.series->setPointsVisible(line.points.size() <= kPointsShownUpTo);
            line.series->replace(line.points);
        }
        if (line.series != nullptr)
            line.series->setVisible(line.shown);
    }
}

void BalanceChart::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (linesPending_)
        replaceAxesAndSeries();
}

// A player's series, made when the line is first shown: Qt lays the whole
// chart out again at each series added and each axis attached, and most
// players of a large group are never drawn.
QLineSeries* BalanceChart::addSeries(std::uint32_t player, const PlayerLine& line) {
    auto* series = new QLineSeries;
    series->setName(line.name);
    series->setPen(penOf(player, line));
    view_->chart()->addSeries(series);
    series->attachAxis(dates_);
    series->attachAxis(money_);
    connect(series, &QLineSeries::hovered, this, [this, player](QPointF at, bool inside) {
        if (inside)
            showPointer(lines_.at(player), at);
        else
            QToolTip::hideText();
    });
    return series;
}

QPen BalanceChart::penOf(std::uint32_t player, const PlayerLine& line) const {
    QPen pen = line.pen;
    if (highlighted_ == player)
        pen.setWidthF(pen.widthF() * 2 + 1);
    return pen;
}

void BalanceChart::highlightLine(std::uint32_t player) {
    highlighted_ = player;
    const auto found = lines_.find(player);
    if (found != lines_.end() && !found->second.points.isEmpty()) {
        if (!found->second.shown) {
            showLine(found->second, true);
            replaceAxesAndSeries();
        }
        legend_->setCurrentItem(found->second.entry);
    }
    for (auto& [number, line] : lines_) {
        if (line.series != nullptr)
            line.series->setPen(penOf(number, line));
    }
}

// The image's legend is as tall as its entries, so that none is cut off.
void BalanceChart::fitLegendHeight() {
    int height = 2 * legend_->frameWidth();
    for (int row = 0; row < legend_->count(); ++row) {
        if (!legend_->item(row)->isHidden())
            height += legend_->sizeHintForRow(row);
    }
    legend_->setFixedHeight(height);
}
