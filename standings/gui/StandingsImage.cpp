#include "standings/gui/StandingsImage.h"

#include "standings/gui/BalanceChart.h"
#include "standings/gui/StandingsModel.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

using namespace standings;

namespace {

constexpr int kImageWidth = 1000;
constexpr int kChartHeight = 420;

} // namespace

QString pictureTitle(const Period& period) {
    return QStringLiteral("成績表 ") + QString::fromStdString(PeriodTitle(period));
}

QImage renderStandingsImage(const StandingsPicture& picture) {
    // The same widgets as the window's, laid out at a fixed width and tall
    // enough for every row, drawn without being shown on screen.
    StandingsModel model;
    model.setRows(&picture.history,
                  std::vector<StandingRow>(picture.rows.begin(), picture.rows.end()));
    QWidget sheet;
    sheet.setAttribute(Qt::WA_DontShowOnScreen);
    sheet.setAutoFillBackground(true);
    sheet.setBackgroundRole(QPalette::Base);
    auto* title = new QLabel(picture.title);
    QFont titleFont = title->font();
    titleFont.setPixelSize(16);
    titleFont.setBold(true);
    title->setFont(titleFont);

    auto* chart = new BalanceChart(BalanceChart::Legend::ShownLines);
    chart->setPlayers(picture.history);
    chart->setLines(picture.lines, picture.shownPlayers);
    std::vector<std::uint32_t> order;
    for (const StandingRow& row : picture.rows)
        order.push_back(row.player);
    chart->orderLegend(order);
    chart->setMinimumHeight(kChartHeight);

    auto* table = new QTableView;
    table->setModel(&model);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without a game on record in the period the games columns would be
    // empty: left out, so that the table keeps to the image's width.
    const bool anyGames = std::any_of(picture.rows.begin(), picture.rows.end(),
                                      [](const StandingRow& row) { return row.games.games > 0; });
    for (int column = 0; column < kStandingsColumnCount; ++column)
        table->setColumnHidden(column,
                               !anyGames && IsGamesColumn(static_cast<StandingsColumn>(column)));
    table->resizeColumnsToContents();
    int tableHeight = table->horizontalHeader()->sizeHint().height() + 2 * table->frameWidth();
    for (int row = 0; row < model.rowCount(); ++row)
        tableHeight += table->rowHeight(row);
    table->setFixedHeight(tableHeight);

    auto* layout = new QVBoxLayout(&sheet);
    layout->addWidget(title);
    layout->addWidget(chart);
    layout->addWidget(table);
    // A table wider than the image widens it: no column is cut off.
    const QMargins margins = layout->contentsMargins();
    sheet.setFixedWidth(std::max(kImageWidth, table->horizontalHeader()->length() +
                                                  2 * table->frameWidth() + margins.left() +
                                                  margins.right()));
    sheet.show();
    sheet.adjustSize();
    // The chart lays itself out in posted events, after it learns its size.
    QCoreApplication::sendPostedEvents();
    return sheet.grab().toImage();
}

std::string pngBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}
