#include "standings/gui/DateTicks.h"

#include <QDate>

namespace {

// QDate's day numbers are Julian days; 1970/01/01 is day 2440588.
constexpr qint64 kJulianDayOfEpoch = 2440588;

QDate dateOfDay(long long day) {
    return QDate::fromJulianDay(kJulianDayOfEpoch + day);
}

long long dayOf(const QDate& date) {
    return date.toJulianDay() - kJulianDayOfEpoch;
}

// The first days of months from first to last whose month number (counted
// from year 0) is a multiple of `step`, as month numbers.
std::vector<long long> monthTicks(const QDate& first, const QDate& last, int step) {
    long long month = first.year() * 12LL + first.month() - 1 + (first.day() > 1 ? 1 : 0);
    month = (month + step - 1) / step * step;
    const long long lastMonth = last.year() * 12LL + last.month() - 1;
    std::vector<long long> months;
    for (; month <= lastMonth; month += step)
        months.push_back(month);
    return months;
}

std::vector<long long> dayTicks(long long firstDay, long long lastDay, int step) {
    long long day = firstDay / step * step;
    if (day < firstDay) // before 1970 the division rounds up already
        day += step;
    std::vector<long long> days;
    for (; day <= lastDay; day += step)
        days.push_back(day);
    return days;
}

// Labels are written once the step is chosen: a label is dear (QDate and
// QString), and forty years hold 480 first days of a month.
std::vector<DateTick> monthLabels(const std::vector<long long>& months, int step) {
    std::vector<DateTick> ticks;
    for (const long long month : months) {
        const QDate date(static_cast<int>(month / 12), static_cast<int>(month % 12) + 1, 1);
        ticks.push_back({dayOf(date), step % 12 == 0
                                          ? QString::number(date.year())
                                          : QStringLiteral("%1/%2")
                                                .arg(date.year())
                                                .arg(date.month(), 2, 10, QLatin1Char('0'))});
    }
    return ticks;
}

} // namespace

std::vector<DateTick> dateTicks(long long firstDay, long long lastDay, int maxTicks) {
    const QDate first = dateOfDay(firstDay);
    const QDate last = dateOfDay(lastDay);
    if (monthTicks(first, last, 1).size() >= 2) {
        for (const int step : {1, 2, 3, 6, 12, 24, 60, 120, 240, 600, 1200}) {
            const std::vector<long long> months = monthTicks(first, last, step);
            if (static_cast<int>(months.size()) <= maxTicks)
                return monthLabels(months, step);
        }
        return {};
    }
    for (const int step : {1, 2, 7, 14, 28}) {
        const std::vector<long long> days = dayTicks(firstDay, lastDay, step);
        if (static_cast<int>(days.size()) > maxTicks)
            continue;
        std::vector<DateTick> ticks;
        for (const long long day : days)
            ticks.push_back({day, dateOfDay(day).toString(QStringLiteral("yyyy/MM/dd"))});
        return ticks;
    }
    return {};
}
