#pragma once

#include <functional>
#include <string>

namespace platform {

// A local date and time as the wall clock shows it.
struct LocalDateTime {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// Where the current time comes from; tests inject a fixed one.
using Clock = std::function<LocalDateTime()>;

LocalDateTime SystemNow();

// The short date format, fixed to yyyy/mm/dd whatever the locale.
std::string ShortDateText(const LocalDateTime& t);

// The long time format, fixed to H:mm:ss (hour without leading zero).
std::string LongTimeText(const LocalDateTime& t);

} // namespace platform
