/*
 * Turns the typed entries of four seats into integers, or gives the first reason to refuse them.
 * The tests run in a fixed order: rules, names, number texts, point sum, ties, shugi sum. A
 * CheckedGame comes out only when they all pass, and ConvertPoints relies on that.
 */
#include "scoring/GameEntryCheck.h"

#include "platform/IntConvert.h"

#include <cstdint>
#include <string>

using namespace platform;

namespace scoring {

std::variant<EntryRefusal, CheckedGame> CheckGameEntries(const SeatArray<SeatEntry>& entries,
                                                         const RuleSet& rules) {
    if (!rules.rulesConfigured)
        return EntryRefusal{"初回起動です。ルールを設定してください。", RefusalFocus::None, 0};

    for (int seat = 1; seat <= kSeatCount; ++seat) {
        // Catches both -1 (nothing selected) and 0 (the blank entry).
        if (entries[seat].nameIndex < 1)
            return EntryRefusal{"すべて名前を選択してください。", RefusalFocus::NameBox, seat};
    }

    // The only reading of the typed texts: the conversion and the games
    // record take the integers from here.
    CheckedGame game;
    // Wide sums: absurd entries must not overflow.
    std::int64_t pointSum = 0;
    std::int64_t shugiSum = 0;
    for (int seat = 1; seat <= kSeatCount; ++seat) {
        CheckedSeat& checked = game[seat];
        checked.name = entries[seat].nameText;
        checked.points = StrToInt(entries[seat].pointsText);
        checked.shugi = StrToInt(entries[seat].shugiText);
        pointSum += checked.points;
        shugiSum += checked.shugi;
    }

    if (pointSum != kGamePointSum)
        return EntryRefusal{"合計点が[ " + std::to_string(pointSum) +
                                " ]点です。正しい値を入力してください。",
                            RefusalFocus::PointsBoxOfSeat1, 0};

    // ConvertPoints finds a seat by its points: with two seats at 30000 it would pick the lower
    // seat twice and leave the other without a place.
    for (int a = 1; a <= kSeatCount; ++a) {
        for (int b = a + 1; b <= kSeatCount; ++b) {
            if (game[a].points == game[b].points)
                return EntryRefusal{"同点がある場合は1点ずつ差をつけて入力してください。",
                                    RefusalFocus::None, 0};
        }
    }

    // Shugi won must equal shugi lost, as in +3, -1, -2, 0.
    if (shugiSum != 0)
        return EntryRefusal{"祝儀が正しく入力されていません。", RefusalFocus::ShugiBoxOfSeat1, 0};

    return game;
}

} // namespace scoring
