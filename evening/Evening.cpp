#include "evening/Evening.h"

#include "evening/NameMatch.h"
#include "evening/ParticipantName.h"
#include "evening/Reports.h"
#include "platform/CodePage.h"
#include "platform/IntConvert.h"
#include "platform/Wrap32.h"
#include "scoring/PointConversion.h"
#include "storage/Ledger.h"

#include <variant>

using namespace evening;
using namespace ledger;
using namespace platform;
using namespace scoring;

namespace evening {

namespace {

// The rule dialog reads every code with the default 0 and does not use First.
constexpr RuleCodes kDialogRuleDefaults{0, 0, 0, 0, 0};

// The strict conversion of a typed text (UTF-8). A character without a code
// page 932 form makes no integer either.
std::int32_t TypedInteger(const std::string& text) {
    if (const auto bytes = Utf8ToCp932(text))
        return StrToInt(*bytes);
    throw NotAnInteger(text);
}

// The rules as values: the uma in points (the oka's top bonus taken out of
// the first place's), the return line in points.
RecordedRules RecordedRulesOf(const RuleSet& rules) {
    const std::int32_t okaBonus = rules.oka == kOkaOn ? kOkaTopBonus : 0;
    return {rules.rate, rules.umaTable[2] * 100, (rules.umaTable[1] - okaBonus) * 100,
            std::int64_t(rules.oka) * 100, rules.hp};
}

} // namespace

Evening::Evening(const std::string& dataFolder, const std::string& executableName,
                 const Clock& clock, FileOps& ops)
    : store_(dataFolder, executableName, ops), clock_(clock), daySheetKey_(FormDaySheetKey(clock)) {
    for (int& choice : row_.nameChoice)
        choice = -1;
}

void Evening::LoadStartupFile() {
    store_.Loaded();
}

RulesToSet Evening::ReadParticipantsAndRules() {
    // Both reads come first: one that fails leaves the name choices and the
    // rules as they were.
    std::vector<std::string> choices{""};
    for (std::string& name : ReadParticipants(store_))
        choices.push_back(std::move(name));
    const RuleCodes codes = ReadRuleCodes(store_, kStartupRuleDefaults);

    nameChoices_ = std::move(choices);
    if (LoadRuleSet(rules_, codes))
        return RulesToSet::None;
    // Rules stored once but unusable are set again like on a first start.
    return codes.first == 1 ? RulesToSet::StoredRulesUnusable : RulesToSet::FirstStart;
}

std::optional<std::string> Evening::SeatPlayer(int seat, int choice) {
    if (choice > 0 && SeatedElsewhere(seat, choice)) {
        // The seat is emptied, its total gone; the take-back stays as it is.
        ShowInSeat(seat, -1, 0);
        return "同じ名前が選択されています。";
    }

    // The day-sheet value is read before the seat changes: a read that fails
    // leaves the seat, its total and the take-back as they were.
    std::int32_t total = 0;
    bool keepsTakeBack = true;
    if (choice > 0) {
        const std::string& name = nameChoices_.at(static_cast<std::size_t>(choice));
        // The last game's player seated again gets the day-sheet value back, so
        // the next game's total starts from it; the take-back of that game
        // stays open.
        keepsTakeBack = name == seats_[seat].name;
        total = ReadDaySheetValue(store_, daySheetKey_, name);
    }

    ShowInSeat(seat, choice, total);
    if (!keepsTakeBack)
        commands_.takeBack = false;
    return std::nullopt;
}

bool Evening::SeatedElsewhere(int seat, int choice) const {
    for (int other = 1; other <= kSeatCount; ++other) {
        if (other != seat && row_.nameChoice[other] == choice)
            return true;
    }
    return false;
}

void Evening::ShowInSeat(int seat, int choice, std::int32_t dayTotal) {
    row_.nameChoice[seat] = choice;
    row_.total[seat] = dayTotal;
    seats_[seat].dayTotal = dayTotal;
}

SeatArray<SeatEntry> Evening::SeatEntries(const SeatArray<TypedScore>& typed) const {
    SeatArray<SeatEntry> entries;
    for (int seat = 1; seat <= kSeatCount; ++seat) {
        SeatEntry& entry = entries[seat];
        entry.nameIndex = row_.nameChoice[seat];
        if (entry.nameIndex >= 0)
            entry.nameText = nameChoices_.at(static_cast<std::size_t>(entry.nameIndex));
        // A character the code page cannot hold stands as "?", which no
        // integer contains.
        entry.pointsText = Utf8ToCp932Replacing(typed[seat].pointsText);
        entry.shugiText = Utf8ToCp932Replacing(typed[seat].shugiText);
    }
    return entries;
}

GameStart Evening::StartGame(const SeatArray<TypedScore>& typed, const Confirmation& confirm) {
    auto verdict = CheckGameEntries(SeatEntries(typed), rules_);
    if (auto* refusal = std::get_if<EntryRefusal>(&verdict))
        return {Outcome::Refused, std::move(*refusal)};
    const CheckedGame& game = std::get<CheckedGame>(verdict);
    if (!confirm())
        return {Outcome::NotConfirmed, {}};

    // The game is worked out on a copy: until both files hold it, it stands
    // nowhere, and the take-back keeps pointing at the last game booked whole.
    SeatResults results = seats_;
    ConvertPoints(game, rules_, results);
    RecordedGame recorded = RecordOf(game, results);
    BookGame(store_, daySheetKey_, results, recorded);

    seats_ = results;
    lastRecorded_ = std::move(recorded);
    for (int seat = 1; seat <= kSeatCount; ++seat) {
        row_.amount[seat] = results[seat].gameAmount;
        row_.total[seat] = results[seat].dayTotal;
    }
    grid_.AddGame(results);
    commands_.takeBack = true;
    commands_.clearButton = true;
    commands_.clearMenuItem = true;
    commands_.todaySubtotal = true;
    return {Outcome::Done, {}};
}

RecordedGame Evening::RecordOf(const CheckedGame& game, const SeatResults& results) const {
    const LocalDateTime now = clock_();
    RecordedGame recorded{daySheetKey_,      GameCount() + 1,         ShortDateText(now),
                          LongTimeText(now), RecordedRulesOf(rules_), {}};
    for (int seat = 1; seat <= kSeatCount; ++seat) {
        const PlayerInfo& player = results[seat];
        recorded.seats[static_cast<std::size_t>(seat - 1)] = {
            player.name, game[seat].points, player.shugi, player.rank, player.gameAmount};
    }
    return recorded;
}

void Evening::TakeBackLastGame() {
    if (!commands_.takeBack)
        return;
    // The ledger hands over the new day-sheet values only once both files
    // hold the take-back.
    SeatArray<std::int32_t> daySheetValues;
    TakeBackGame(
        store_, daySheetKey_, seats_,
        [&daySheetValues](int seat, std::int32_t value) { daySheetValues[seat] = value; },
        lastRecorded_);

    for (int seat = 1; seat <= kSeatCount; ++seat) {
        PlayerInfo& player = seats_[seat];
        player.dayTotal = Sub32(player.dayTotal, player.gameAmount);
        row_.total[seat] = daySheetValues[seat];
    }
    grid_.RemoveLastGame();
    commands_.takeBack = false;
}

void Evening::ClearEntryRow(ClearCommand command) {
    for (std::int32_t& amount : row_.amount)
        amount = 0;
    if (command == ClearCommand::Button)
        commands_.clearButton = false;
    else
        commands_.clearMenuItem = false;
}

RuleCodes Evening::StoredRuleCodes() {
    return ReadRuleCodes(store_, kDialogRuleDefaults);
}

RulesApply Evening::ApplyRules(const RuleChoices& choices, const Confirmation& confirm) {
    const std::int32_t rate = TypedInteger(choices.rateText);
    if (rate <= 0)
        return {Outcome::Refused, "レートに0以下は入力できません。", RuleField::Rate};
    const std::int32_t hp = TypedInteger(choices.shugiValueText);
    if (hp < 0)
        return {Outcome::Refused, "祝儀にマイナス値は入力できません。", RuleField::ShugiValue};
    // Too large to pay a game in the data files' range: the typed value stays
    // for the user to correct.
    if (const auto limit = CheckRuleAmountLimits(rate, hp))
        return {Outcome::Refused, limit->message, limit->field, false};
    if (!confirm())
        return {Outcome::NotConfirmed, {}};

    // The choices go into a copy first: a save that fails leaves the rules in
    // force as they are on disk, first-start state included.
    RuleSet rules = rules_;
    const RuleCodes codes = ApplyRuleChoices(rules, rate, hp, choices.umaCode, choices.okaOn);
    WriteRuleCodes(store_, codes);
    rules_ = rules;
    return {Outcome::Done, {}};
}

Registration Evening::RegisterParticipant(const std::string& typed) {
    const std::optional<std::string> bytes = Utf8ToCp932(typed);
    if (!bytes)
        return {false, NameFaultMessage(NameFault::NotInCodePage), true};
    const std::string name = TrimParticipantName(*bytes);
    if (name.empty())
        return {false, "追加参加者名を入力してください。", false};
    if (const NameFault fault = FindNameFault(name); fault != NameFault::None)
        return {false, NameFaultMessage(fault), true};
    if (IsRegistered(name))
        return {false, "同じ名前の人がすでに登録されています。", false};

    ::RegisterParticipant(store_, name);
    nameChoices_.push_back(name);
    return {true, {}, false};
}

// Registering a name again would reset that participant's total to 0. The
// name choices match as a name box finds its entries; the file is asked as
// well, for a name written there since the choices were read (by another copy
// of the program), as the file matches keys.
bool Evening::IsRegistered(const std::string& name) {
    for (const std::string& choice : nameChoices_) {
        if (SameNameAsShown(choice, name))
            return true;
    }
    for (const std::string& registered : ReadParticipants(store_)) {
        if (SameTextAscii(registered, name))
            return true;
    }
    return false;
}

StoredLines Evening::TodayLines() {
    return ::TodayLines(store_, daySheetKey_);
}

StoredLines Evening::TotalLines() {
    return ::TotalLines(store_);
}

StoredLines Evening::HistoryLines() {
    return ::HistoryLines(store_);
}

} // namespace evening
