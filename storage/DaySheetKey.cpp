/*
 * Forms the name a day sheet is kept under and reads the date and time back out of such a name.
 * ReadDaySheetStamp cuts the name at fixed places and has Digits read the numbers; Digits answers
 * -1 for anything unreadable, which the range checks of IsCalendarDate and ReadTime then turn
 * away. DaysSinceEpoch turns a date into a day count by integer arithmetic alone.
 */
#include "storage/DaySheetKey.h"

using namespace platform;

namespace ledger {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The number written by exactly `count` digits at the start of text, or -1.
int Digits(std::string_view text, std::size_t count) {
    if (text.size() < count)
        return -1;
    int value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (!IsDigit(text[i]))
            return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// The time H:mm or HH:mm at the start of text, ending there or at "_": the
// minutes after midnight, or -1.
int ReadTime(std::string_view text) {
    const std::size_t colon = text.find(':');
    // Two characters must follow the colon, or the substr at colon + 3 below would start past the
    // end and throw.
    if ((colon != 1 && colon != 2) || text.size() < colon + 3)
        return -1;
    const int hour = Digits(text, colon);
    const int minute = Digits(text.substr(colon + 1), 2);
    const std::string_view rest = text.substr(colon + 3);
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        (!rest.empty() && rest.front() != '_'))
        return -1;
    // For example, "9:05_Back" gives 9 * 60 + 5 = 545.
    return hour * 60 + minute;
}

} // namespace

bool IsCalendarDate(int year, int month, int day) {
    // The month is checked before the day because DaysInMonth indexes its table with it.
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month);
}

long long DaysSinceEpoch(const CalendarDate& date) {
    // The days-from-civil count of the proleptic Gregorian calendar, with
    // years starting in March so that the leap day comes last.
    const long long year = date.month <= 2 ? date.year - 1 : date.year;
    const long long era = (year >= 0 ? year : year - 399) / 400;
    const long long yearOfEra = year - era * 400;
    // Months count from March as 0, and (153 * m + 2) / 5 is the number of days before month m: 31
    // for April, 306 for January.
    const long long dayOfYear =
        (153 * (date.month + (date.month > 2 ? -3 : 9)) + 2) / 5 + date.day - 1;
    const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // An era is 400 years or 146097 days. 1970/01/01 falls in era 4 on day 135080, and 584388 +
    // 135080 - 719468 = 0.
    return era * 146097 + dayOfEra - 719468;
}

std::string DateText(const CalendarDate& date) {
    return ShortDateText({date.year, date.month, date.day});
}

std::string FormDaySheetKey(std::string_view shortDateText, std::string_view longTimeText) {
    std::string key(shortDateText);
    key += '_';
    key += longTimeText.substr(0, 5);
    if (key.back() == ':')
        key.pop_back(); // a one-digit hour, as in 9:05:30
    return key + "_Back";
}

std::string FormDaySheetKey(const Clock& clock) {
    const LocalDateTime now = clock();
    return FormDaySheetKey(ShortDateText(now), LongTimeText(now));
}

std::optional<DaySheetStamp> ReadDaySheetStamp(std::string_view sectionName) {
    constexpr std::size_t kDateLength = 10; // yyyy/mm/dd
    // The length is checked first, since the indexing after it checks nothing.
    if (sectionName.size() < kDateLength || sectionName[4] != '/' || sectionName[7] != '/')
        return std::nullopt;
    const CalendarDate date{Digits(sectionName, 4), Digits(sectionName.substr(5), 2),
                            Digits(sectionName.substr(8), 2)};
    if (!IsCalendarDate(date.year, date.month, date.day))
        return std::nullopt;
    const std::string_view rest = sectionName.substr(kDateLength);
    if (!rest.empty() && rest.front() != '_')
        return std::nullopt;
    return DaySheetStamp{date, rest.empty() ? -1 : ReadTime(rest.substr(1))};
}

} // namespace ledger
