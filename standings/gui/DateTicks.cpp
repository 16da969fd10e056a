#include "standings/gui/DateTicks.h"

#include <QDate>

namespace {

// QDate's day numbers are Julian days; 1970/01/01 is day 2440588.
constexpr qint64 kJulianDayOfEpoch = 2440588;

QDate DateOfDay(long long day) {
    return QDate::fromJulianDay(kJulianDayOfEpoch + day);
}

long long DayOf(const QDate& date) {
    return date.toJulianDay() - kJulianDayOfEpoch;
}

// The first days of months from first to last whose month number (counted
// from year 0) is a multiple of `step`.
std::vector<DateTick> MonthTicks(const QDate& first, const QDate& last, int step) {
    long long month = first.year() * 12LL + first.month() - 1 + (first.day() > 1 ? 1 : 0);
    month = (month + step - 1) / step * step;
    std::vector<DateTick> ticks;
    for (;; month += step) {
        const QDate date(static_cast<int>(month / 12), static_cast<int>(month % 12) + 1, 1);
        if (date > last)
            break;
        ticks.push_back({DayOf(date), date.toString(step % 12 == 0 ? QStringLiteral("yyyy")
                                                                   : QStringLiteral("yyyy/MM"))});
    }
    return ticks;
}

std::vector<DateTick> DayTicks(long long firstDay, long long lastDay, int step) {
    std::vector<DateTick> ticks;
    long long day = firstDay / step * step;
    if (day < firstDay) // before 1970 the division rounds up already
        day += step;
    for (; day <= lastDay; day += step)
        ticks.push_back({day, DateOfDay(day).toString(QStringLiteral("yyyy/MM/dd"))});
    return ticks;
}

} // namespace

std::vector<DateTick> DateTicks(long long firstDay, long long lastDay, int maxTicks) {
    const QDate first = DateOfDay(firstDay);
    const QDate last = DateOfDay(lastDay);
    if (MonthTicks(first, last, 1).size() >= 2) {
        for (const int step : {1, 2, 3, 6, 12, 24, 60, 120, 240, 600, 1200}) {
            std::vector<DateTick> ticks = MonthTicks(first, last, step);
            if (static_cast<int>(ticks.size()) <= maxTicks)
                return ticks;
        }
        return {};
    }
    for (const int step : {1, 2, 7, 14, 28}) {
        std::vector<DateTick> ticks = DayTicks(firstDay, lastDay, step);
        if (static_cast<int>(ticks.size()) <= maxTicks)
            return ticks;
    }
    return {};
}
