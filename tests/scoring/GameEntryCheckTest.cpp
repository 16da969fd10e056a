/*
 * Pins down the order in which CheckGameEntries looks for faults, the message and focus of each
 * refusal, and the values a passed game carries. A check ends in one of three ways: a refusal or a
 * checked game in the returned variant, or a thrown ConvertError for text that isn't an integer.
 * Many cases hold several faults at once, so the one reported reveals the order: rules not
 * configured, names, unreadable texts, sum of points, ties, sum of shugi.
 */
#include "scoring/GameEntryCheck.h"

#include "platform/Exceptions.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <variant>

using namespace scoring;
using namespace platform;

namespace {

using Texts = std::array<const char*, 4>;

// Seats count from 1 and the arrays from 0, so seat 3 reads element 2 and is named "C". The
// defaults pass the name and shugi checks, which lets a case spell out only what it is about.
SeatArray<SeatEntry> Entries(Texts points, Texts shugi = {"0", "0", "0", "0"},
                             std::array<int, 4> nameIndex = {1, 2, 3, 4}) {
    SeatArray<SeatEntry> entries;
    for (int seat = 1; seat <= 4; ++seat) {
        entries[seat].nameIndex = nameIndex[seat - 1];
        entries[seat].nameText = std::string(1, static_cast<char>('A' + seat - 1));
        entries[seat].pointsText = points[seat - 1];
        entries[seat].shugiText = shugi[seat - 1];
    }
    return entries;
}

// The refusal of a check, or nullopt for a game that passed.
std::optional<EntryRefusal> RefusalOf(const std::variant<EntryRefusal, CheckedGame>& verdict) {
    if (const auto* refusal = std::get_if<EntryRefusal>(&verdict))
        return *refusal;
    return std::nullopt;
}

// A default RuleSet counts as not configured, and that refusal would hide the fault a case is
// after.
RuleSet ConfiguredRules() {
    RuleSet rules;
    rules.rulesConfigured = true;
    return rules;
}

const std::string kSumMessageHead = "合計点が[ ";
const std::string kSumMessageTail = " ]点です。正しい値を入力してください。";

TEST(CheckGameEntries, RefusalsInTheirOrderWithTheirFocus) {
    struct Case {
        const char* what;
        SeatArray<SeatEntry> entries;
        EntryRefusal refusal;
    };
    // The last value of a refusal is the seat for a name fault, the lowest one if several are
    // missing, and 0 otherwise. Points must add up to 100000, sign included. Two times 2147483647
    // must be reported as 4294967294; a 32-bit sum would wrap to -2.
    const Case cases[] = {
        {"blank in seat 1 and no selection in seat 3",
         Entries({"x", "y", "z", "w"}, {"1", "0", "0", "0"}, {0, 2, -1, 4}),
         {"すべて名前を選択してください。", RefusalFocus::NameBox, 1}},
        {"no selection in seat 3 only",
         Entries({"x", "y", "z", "w"}, {"0", "0", "0", "0"}, {1, 2, -1, 4}),
         {"すべて名前を選択してください。", RefusalFocus::NameBox, 3}},
        {"sum 99000 reported before the tie",
         Entries({"30000", "30000", "20000", "19000"}, {"1", "0", "0", "0"}),
         {kSumMessageHead + "99000" + kSumMessageTail, RefusalFocus::PointsBoxOfSeat1, 0}},
        {"negative sum",
         Entries({"10000", "20000", "30000", "-160000"}),
         {kSumMessageHead + "-100000" + kSumMessageTail, RefusalFocus::PointsBoxOfSeat1, 0}},
        {"sum beyond 32 bits",
         Entries({"2147483647", "2147483647", "0", "0"}),
         {kSumMessageHead + "4294967294" + kSumMessageTail, RefusalFocus::PointsBoxOfSeat1, 0}},
        {"tie reported before the shugi sum",
         Entries({"25000", "25000", "25000", "25000"}, {"1", "0", "0", "0"}),
         {"同点がある場合は1点ずつ差をつけて入力してください。", RefusalFocus::None, 0}},
        {"tie between seats 2 and 4",
         Entries({"40000", "20000", "40000", "0"}),
         {"同点がある場合は1点ずつ差をつけて入力してください。", RefusalFocus::None, 0}},
        {"shugi sum",
         Entries({"42300", "31000", "18200", "8500"}, {"0", "0", "0", "+1"}),
         {"祝儀が正しく入力されていません。", RefusalFocus::ShugiBoxOfSeat1, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RefusalOf(CheckGameEntries(c.entries, ConfiguredRules())), c.refusal) << c.what;
    }
}

TEST(CheckGameEntries, UnconfiguredRulesHideEveryOtherFault) {
    // Names, texts and shugi are all wrong here. That "abc" raises no ConvertError shows the rules
    // are checked before any text is read.
    const auto entries = Entries({"abc", "", "1", "2"}, {"9", "9", "9", "9"}, {-1, 0, 0, 0});
    EXPECT_EQ(RefusalOf(CheckGameEntries(entries, RuleSet{})),
              (EntryRefusal{"初回起動です。ルールを設定してください。", RefusalFocus::None, 0}));
}

TEST(CheckGameEntries, FirstBadTextInSeatOrderEndsTheCheck) {
    struct Case {
        SeatArray<SeatEntry> entries;
        std::string message;
    };
    // Each seat's points are read, then its shugi, then the next seat. The message quotes the text
    // unchanged, including a trailing space, which makes it invalid.
    const Case cases[] = {
        {Entries({"50000", "abc", "25000", "25000"}), "'abc' は整数ではありません"},
        {Entries({"x", "abc", "25000", "25000"}), "'x' は整数ではありません"},
        // Seat 1's shugi comes before seat 2's points.
        {Entries({"50000", "abc", "25000", "25000"}, {"q", "0", "0", "0"}),
         "'q' は整数ではありません"},
        {Entries({"50000", "", "25000", "25000"}), "'' は整数ではありません"},
        {Entries({"50000 ", "0", "25000", "25000"}), "'50000 ' は整数ではありません"},
    };
    for (const auto& c : cases) {
        try {
            CheckGameEntries(c.entries, ConfiguredRules());
            // Reached only when nothing was thrown. It records the failure without leaving the
            // loop, so the remaining cases still run.
            ADD_FAILURE() << "no error, expected " << c.message;
        } catch (const ConvertError& e) {
            EXPECT_EQ(e.what(), c.message);
        }
    }
}

// A game that passes carries every seat's name and its texts read as
// integers, which the conversion and the games record take as they are.
TEST(CheckGameEntries, PassesAValidGameWithItsTextsReadOnce) {
    struct Case {
        const char* what;
        SeatArray<SeatEntry> entries;
        std::array<CheckedSeat, 4> game;
    };
    // "$6176" is 6*4096 + 1*256 + 7*16 + 6 = 24950, which brings the second game to 100000; "x1"
    // is 1 and balances the " -1".
    const Case cases[] = {
        {"the worked example",
         Entries({"42300", "31000", "18200", "8500"}, {"+2", "0", "-1", "-1"}),
         {{{"A", 42300, 2}, {"B", 31000, 0}, {"C", 18200, -1}, {"D", 8500, -1}}}},
        // Leading spaces and hexadecimal texts are integers; negative points are allowed.
        {"spaces, hexadecimal and negative points",
         Entries({"  45050", "$6176", "33500", "-3500"}, {"x1", " -1", "0", "0"}),
         {{{"A", 45050, 1}, {"B", 24950, -1}, {"C", 33500, 0}, {"D", -3500, 0}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto verdict = CheckGameEntries(c.entries, ConfiguredRules());
        // Must stop the test on a refusal, because std::get below throws when the variant holds no
        // CheckedGame.
        ASSERT_EQ(RefusalOf(verdict), std::nullopt);
        const CheckedGame& game = std::get<CheckedGame>(verdict);
        for (int seat = 1; seat <= 4; ++seat)
            EXPECT_EQ(game[seat], c.game[static_cast<std::size_t>(seat - 1)]) << "seat " << seat;
    }
}

} // namespace
