// Fuzz target for the day-sheet date of the standings: any section name a
// hand-edited "Day.ini" can hold is read to the date and time a reference
// reading gives, or to none; and every key the ledger forms reads back as the
// minute it was formed; the day numbers of the dates are the calendar's.
#include "FuzzCheck.h"

#include "platform/Clock.h"
#include "storage/DaySheetKey.h"
#include "storage/Ledger.h"

#include <charconv>
#include <chrono>
#include <cstddef>
#include <cstdint>

using namespace ledger;
using namespace platform;

namespace {

// The number of a run of ASCII digits of exactly `count` bytes, or -1.
int ReferenceNumber(std::string_view text, std::size_t count) {
    if (text.size() < count)
        return -1;
    for (std::size_t i = 0; i < count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return -1;
    }
    int value = -1;
    std::from_chars(text.data(), text.data() + count, value);
    return value;
}

// The same reading, written from the key format and the calendar of the
// standard library.
std::optional<DaySheetStamp> ReferenceStamp(std::string_view name) {
    if (name.size() < 10 || name[4] != '/' || name[7] != '/')
        return std::nullopt;
    const int year = ReferenceNumber(name, 4);
    const int month = ReferenceNumber(name.substr(5), 2);
    const int day = ReferenceNumber(name.substr(8), 2);
    if (year < 1 || month < 0 || day < 0 ||
        !std::chrono::year_month_day(std::chrono::year(year),
                                     std::chrono::month(static_cast<unsigned>(month)),
                                     std::chrono::day(static_cast<unsigned>(day)))
             .ok())
        return std::nullopt;
    DaySheetStamp stamp{{year, month, day}, -1};
    if (name.size() == 10)
        return stamp;
    if (name[10] != '_')
        return std::nullopt;
    const std::string_view time = name.substr(11);
    for (std::size_t hourDigits : {1, 2}) {
        const int hour = ReferenceNumber(time, hourDigits);
        if (hour < 0 || time.size() < hourDigits + 3 || time[hourDigits] != ':')
            continue;
        const int minute = ReferenceNumber(time.substr(hourDigits + 1), 2);
        const std::string_view after = time.substr(hourDigits + 3);
        if (hour <= 23 && minute >= 0 && minute <= 59 && (after.empty() || after[0] == '_'))
            stamp.minutes = hour * 60 + minute;
    }
    return stamp;
}

std::string Show(const std::optional<DaySheetStamp>& stamp) {
    if (!stamp)
        return "no date";
    return DateText(stamp->date) + " minute " + std::to_string(stamp->minutes);
}

// The day number the chart and the periods count with, against the calendar
// of the standard library.
void CheckDayNumber(const CalendarDate& date) {
    const std::chrono::sys_days reference = std::chrono::year_month_day(
        std::chrono::year(date.year), std::chrono::month(static_cast<unsigned>(date.month)),
        std::chrono::day(static_cast<unsigned>(date.day)));
    const long long days = DaysSinceEpoch(date);
    Require(days == reference.time_since_epoch().count(),
            "DaysSinceEpoch counts the days of the calendar", [&] {
                return DateText(date) + " gave " + std::to_string(days) + " expected " +
                       std::to_string(reference.time_since_epoch().count());
            });
}

void CheckName(std::string_view name) {
    const std::optional<DaySheetStamp> stamp = ReadDaySheetStamp(name);
    const std::optional<DaySheetStamp> expected = ReferenceStamp(name);
    const bool same =
        stamp.has_value() == expected.has_value() &&
        (!stamp || (stamp->date == expected->date && stamp->minutes == expected->minutes));
    Require(same, "ReadDaySheetStamp reads what the reference reads", [&] {
        return "name \"" + Escaped(name) + "\" gave " + Show(stamp) + " expected " + Show(expected);
    });
    if (!stamp)
        return;
    Require(std::string_view(DateText(stamp->date)) == name.substr(0, 10),
            "a date read is the name's first ten bytes",
            [&] { return "name \"" + Escaped(name) + "\" gave " + Show(stamp); });
    CheckDayNumber(stamp->date);
}

// A date and time from the input's first bytes, then its key as the ledger
// forms it.
void CheckFormedKey(const std::uint8_t* data, std::size_t size) {
    if (size < 6)
        return;
    const int year = 1 + (data[0] | data[1] << 8) % 9999;
    const int month = 1 + data[2] % 12;
    int day = 1 + data[3] % 31;
    while (!IsCalendarDate(year, month, day))
        --day;
    const LocalDateTime t{year, month, day, data[4] % 24, data[5] % 60, 0};
    const std::string key = FormDaySheetKey(ShortDateText(t), LongTimeText(t));
    const std::optional<DaySheetStamp> stamp = ReadDaySheetStamp(key);
    const bool same = stamp && stamp->date == CalendarDate{year, month, day} &&
                      stamp->minutes == t.hour * 60 + t.minute;
    Require(same, "every key FormDaySheetKey forms reads back",
            [&] { return "key \"" + Escaped(key) + "\" gave " + Show(stamp); });
    CheckDayNumber({year, month, day});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CheckName(std::string_view(reinterpret_cast<const char*>(data), size));
    CheckFormedKey(data, size);
    return 0;
}
