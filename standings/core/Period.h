#pragma once

#include "storage/DaySheetKey.h"

#include <optional>
#include <string>

namespace standings {

// The runs a standings table covers.
struct Period {
    enum class Kind { AllTime, Year, Month, Range, Undated };

    Kind kind = Kind::AllTime;
    std::optional<ledger::CalendarDate> from; // the first day; nullopt: from the first run on
    std::optional<ledger::CalendarDate> to;   // the last day; nullopt: up to the last run

    static Period AllTime() { return {}; }
    static Period Year(int year);
    static Period Month(int year, int month);
    static Period Range(std::optional<ledger::CalendarDate> from,
                        std::optional<ledger::CalendarDate> to);
    // The runs whose day sheet has no readable date.
    static Period Undated() { return {Kind::Undated, std::nullopt, std::nullopt}; }

    // All time also covers the undated runs; every other period but Undated
    // only dated ones.
    bool CoversUndated() const { return kind == Kind::AllTime || kind == Kind::Undated; }
    bool CoversDated() const { return kind != Kind::Undated; }

    bool operator==(const Period&) const = default;
};

// The period as the window names it (UTF-8): 全期間, 2003年, 2003年11月,
// 2003/11/01～2003/11/30, 日付不明.
std::string PeriodTitle(const Period& period);

} // namespace standings
