/*
 * Formats date and time fields as text, so year 2024, month 3, day 5 gives 2024/03/05.
 */
#include "platform/Clock.h"

#include <cstdio>

namespace platform {

std::string ShortDateText(const LocalDateTime& t) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d", t.year, t.month, t.day);
    return text;
}

std::string LongTimeText(const LocalDateTime& t) {
    char text[32];
    // Hour 9, minute 5, second 3 gives 9:05:03.
    std::snprintf(text, sizeof text, "%d:%02d:%02d", t.hour, t.minute, t.second);
    return text;
}

} // namespace platform
