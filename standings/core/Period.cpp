/*
 * Builds the date bounds of a period, both ends inclusive, and the title shown for it.
 */
#include "standings/core/Period.h"

using namespace ledger;
using namespace standings;

namespace standings {

Period Period::Year(int year) {
    return {Kind::Year, CalendarDate{year, 1, 1}, CalendarDate{year, 12, 31}};
}

Period Period::Month(int year, int month) {
    // Counts down to the last day that exists, so leap years need no table: for February 2003 it
    // passes 31, 30 and 29 and stops at 28. The month must be from 1 to 12 for the loop to find
    // one.
    int last = 31;
    while (!IsCalendarDate(year, month, last))
        --last;
    return {Kind::Month, CalendarDate{year, month, 1}, CalendarDate{year, month, last}};
}

Period Period::Range(std::optional<CalendarDate> from, std::optional<CalendarDate> to) {
    return {Kind::Range, from, to};
}

std::string PeriodTitle(const Period& period) {
    switch (period.kind) {
    case Period::Kind::AllTime:
        return "全期間";
    case Period::Kind::Year:
        // Year and Month set both bounds, so only a range has to test for an open end.
        return std::to_string(period.from->year) + "年";
    case Period::Kind::Month:
        return std::to_string(period.from->year) + "年" + std::to_string(period.from->month) + "月";
    case Period::Kind::Range:
        return (period.from ? DateText(*period.from) : std::string()) + "～" +
               (period.to ? DateText(*period.to) : std::string());
    case Period::Kind::Undated:
        return "日付不明";
    }
    return {};
}

} // namespace standings
