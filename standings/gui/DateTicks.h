#pragma once

#include <QString>

#include <vector>

// Where the chart's date axis is labelled: on the first day of a month or of
// a year, every so many months or years, so that a label names a month or a
// year and not an arbitrary day; a period of a few weeks, which holds fewer
// than two first days of a month, is labelled on days.
struct DateTick {
    long long day = 0; // DaysSinceEpoch
    QString label;     // 2024, 2024/03 or 2024/03/05
    bool operator==(const DateTick&) const = default;
};

// The ticks from firstDay to lastDay (both DaysSinceEpoch), at most maxTicks
// of them, evenly stepped.
std::vector<DateTick> dateTicks(long long firstDay, long long lastDay, int maxTicks);
