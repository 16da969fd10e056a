#pragma once

#include "platform/Clock.h"

#include <optional>
#include <string>
#include <string_view>

namespace ledger {

// The name of a run's day sheet in "Day.ini", formed when the run starts and
// read back by every report of the dates played: the date as yyyy/mm/dd, "_",
// the hour and minutes (H:mm or HH:mm), "_Back".

// The day-sheet key of a run started at that date and time (as ShortDateText
// and LongTimeText write them).
std::string FormDaySheetKey(std::string_view shortDateText, std::string_view longTimeText);
std::string FormDaySheetKey(const platform::Clock& clock);

struct CalendarDate {
    int year = 0;
    int month = 0;
    int day = 0;
    bool operator==(const CalendarDate&) const = default;
    bool operator<(const CalendarDate& other) const { return Number() < other.Number(); }
    bool operator<=(const CalendarDate& other) const { return Number() <= other.Number(); }
    // yyyymmdd as one number, in date order.
    long Number() const { return (year * 100L + month) * 100L + day; }
};

// Whether the three numbers name a day of the Gregorian calendar (years 1 to
// 9999, as four digits can write them).
bool IsCalendarDate(int year, int month, int day);

// Days since 1970/01/01 (negative before it): dates as one number, for the
// chart's axis and for counting.
long long DaysSinceEpoch(const CalendarDate& date);

// "yyyy/mm/dd", the form the ledger writes.
std::string DateText(const CalendarDate& date);

struct DaySheetStamp {
    CalendarDate date;
    int minutes = -1; // minutes after midnight; -1 when the time is not readable
};

// The stamp of a day sheet: the name begins with a real date yyyy/mm/dd, and
// either ends there or goes on with "_". The time after that "_" (H:mm or
// HH:mm, then "_" or the end) is read when it is there and valid; a name whose
// date is readable but whose time is not still has its date. nullopt when the
// name does not begin with a readable date.
std::optional<DaySheetStamp> ReadDaySheetStamp(std::string_view sectionName);

} // namespace ledger
