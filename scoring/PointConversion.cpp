#include "scoring/PointConversion.h"

#include "platform/IntConvert.h"
#include "platform/Wrap32.h"

#include <algorithm>
#include <functional>

namespace {

// The seat holding the given point count, seats compared in order 1 to 4.
int SeatWithPoints(const SeatArray<std::int32_t>& points, std::int32_t count) {
    for (int seat = 1; seat <= kSeatCount; ++seat) {
        if (points[seat] == count)
            return seat;
    }
    return 1; // unreachable when the entries passed the check
}

} // namespace

void ConvertPoints(const SeatArray<SeatEntry>& entries, const RuleSet& rules,
                   SeatResults& results) {
    SeatArray<std::int32_t> points;
    for (int seat = 1; seat <= kSeatCount; ++seat) {
        points[seat] = StrToInt(entries[seat].PointsText);
        results[seat].Shugi = StrToInt(entries[seat].ShugiText);
    }

    SeatArray<std::int32_t> placeOrder = points;
    std::sort(placeOrder.begin(), placeOrder.end(), std::greater<>());

    // Unchecked 32-bit arithmetic throughout, wrapping on absurd inputs.
    const std::int32_t returnLine = Mul32(rules.Oka, 100);
    for (int place = 1; place <= kSeatCount; ++place) {
        const int seat = SeatWithPoints(points, placeOrder[place]);
        PlayerInfo& player = results[seat];
        player.Name = entries[seat].NameText;
        player.Rank = place;
        player.UmaPoints = rules.UmaTable[place];
        const std::int32_t pointDifference = Sub32(points[seat], returnLine) / 100;
        player.GameAmount = Add32(Mul32(player.Shugi, rules.Hp),
                                  Mul32(Add32(player.UmaPoints, pointDifference), rules.Rate));
        player.DayTotal = Add32(player.DayTotal, player.GameAmount);
    }
}
