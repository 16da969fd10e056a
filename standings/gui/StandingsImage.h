#pragma once

#include "standings/core/Period.h"
#include "standings/core/RunningBalance.h"
#include "standings/core/Standings.h"

#include <QImage>
#include <QString>

#include <span>
#include <string>
#include <vector>

// What the image shows: the period, the chart with the lines shown in the
// window, and the whole table in the window's row order.
struct StandingsPicture {
    const standings::LedgerHistory& history;
    QString title;
    std::span<const standings::StandingRow> rows;
    const std::vector<standings::BalanceLine>& lines;
    std::vector<std::uint32_t> shownPlayers;
};

// The image's title: 成績表 and the period.
QString pictureTitle(const standings::Period& period);

// The chart above the whole table, as an image to share.
QImage renderStandingsImage(const StandingsPicture& picture);

// The image as PNG file bytes.
std::string pngBytes(const QImage& image);
