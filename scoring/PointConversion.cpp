#include "scoring/PointConversion.h"

#include "platform/Exceptions.h"
#include "platform/Int32Range.h"

#include <algorithm>
#include <functional>

using namespace platform;

namespace scoring {

namespace {

// The seat holding the given point count, seats compared in order 1 to 4.
int SeatWithPoints(const SeatArray<std::int32_t>& points, std::int32_t count) {
    for (int seat = 1; seat <= kSeatCount; ++seat) {
        if (points[seat] == count)
            return seat;
    }
    return 1; // unreachable when the entries passed the check
}

// The amount of money as a 32-bit integer, or the refusal of the game.
std::int32_t Amount(std::optional<std::int32_t> value) {
    if (value)
        return *value;
    throw AmountRangeError("金額が " + Int32RangeText() +
                           "の範囲を超えるため、この半荘は計算できません。"
                           "点数とルールを確かめてください。");
}

} // namespace

void ConvertPoints(const CheckedGame& game, const RuleSet& rules, SeatResults& results) {
    // Filled apart and handed over whole: a game refused half-way leaves
    // the seats as they were.
    SeatResults converted = results;
    SeatArray<std::int32_t> points;
    for (int seat = 1; seat <= kSeatCount; ++seat) {
        points[seat] = game[seat].points;
        converted[seat].shugi = game[seat].shugi;
    }

    SeatArray<std::int32_t> placeOrder = points;
    std::sort(placeOrder.begin(), placeOrder.end(), std::greater<>());

    // Formed in 64 bits; only the results must fit in 32.
    const std::int64_t returnLine = std::int64_t(rules.oka) * 100;
    for (int place = 1; place <= kSeatCount; ++place) {
        const int seat = SeatWithPoints(points, placeOrder[place]);
        PlayerInfo& player = converted[seat];
        player.name = game[seat].name;
        player.rank = place;
        player.umaPoints = rules.umaTable[place];
        const std::int64_t pointDifference = (points[seat] - returnLine) / 100;
        player.gameAmount = Amount(SumOfProductsInInt32Range(
            player.shugi, rules.hp, player.umaPoints + pointDifference, rules.rate));
        player.dayTotal = Amount(InInt32Range(std::int64_t(player.dayTotal) + player.gameAmount));
    }
    results = std::move(converted);
}

} // namespace scoring
