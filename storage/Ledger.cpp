#include "storage/Ledger.h"

#include "platform/CodePage.h"
#include "platform/Int32Range.h"
#include "platform/IntConvert.h"
#include "storage/LedgerTransaction.h"

using namespace platform;
using namespace scoring;

namespace ledger {

namespace {

std::vector<std::string> SectionNames(IniStore& ini, const std::string& section) {
    std::vector<std::string> names;
    ini.ReadSection(section, names);
    return names;
}

// A stored amount is read as every reader reads it (ReadStoredInteger), and
// changed only where it stands exactly as WriteInteger writes it. Any other
// text (hand-edited "12,850", full-width digits, "$10", out of range) would be
// replaced by a total its reader never saw, and the money it stood for lost:
// such a key is left alone and the change refused. A missing key counts as 0.
std::int32_t StoredAmount(const IniStore& ini, const std::string& section,
                          const std::string& name) {
    const std::optional<std::string> text = ini.FindValue(section, name);
    if (!text)
        return 0;
    const std::optional<std::int32_t> value = ReadStoredInteger(*text);
    if (!value || std::to_string(*value) != *text)
        throw DamagedFileError("ファイル " + ini.Path() + " の " + Cp932ToUtf8(name) + " の値「" +
                               Cp932ToUtf8(*text) + "」は整数ではありません。");
    return *value;
}

// A key's new total, or the refusal of the whole change: a total never wraps.
std::int32_t NewTotal(const IniStore& ini, const std::string& name, std::int64_t total) {
    if (const auto value = InInt32Range(total))
        return *value;
    throw AmountRangeError("ファイル " + ini.Path() + " の " + Cp932ToUtf8(name) + " の合計が " +
                           Int32RangeText() + "の範囲を超えます。");
}

// Adds the seats' amounts to the keys of one section, as the booking of one
// file does: existing keys are raised in place, new ones appended.
void AddAmounts(IniStore& ini, const std::string& section, const SeatResults& results) {
    const bool sectionExists = ini.SectionExists(section);
    for (const PlayerInfo& player : results) {
        std::int32_t value = player.gameAmount;
        if (sectionExists && ini.ValueExists(section, player.name))
            value =
                NewTotal(ini, player.name,
                         std::int64_t(StoredAmount(ini, section, player.name)) + player.gameAmount);
        ini.WriteInteger(section, player.name, value);
    }
}

// Subtracts an amount from a key, a missing key counting as 0.
std::int32_t SubtractAmount(IniStore& ini, const std::string& section, const std::string& name,
                            std::int32_t amount) {
    const std::int32_t value =
        NewTotal(ini, name, std::int64_t(StoredAmount(ini, section, name)) - amount);
    ini.WriteInteger(section, name, value);
    return value;
}

const char* const kGameNotBooked = "半荘のデータを記録できませんでした。";
const char* const kGameNotTakenBack = "半荘のデータを削除できませんでした。";

// Runs a change of both files; whatever stops it is reported as the change
// not having taken place, with its cause.
template <class Body> void AsOneChange(const char* notDone, Body&& body) {
    try {
        body();
    } catch (const LedgerError& error) {
        throw LedgerError(notDone + std::string(error.what()));
    } catch (const Exception& error) {
        throw LedgerError(notDone + std::string("\n") + error.what());
    }
}

// The bytes that follow `last`, the end of a record, so that `line` begins a
// line of its own even where a hand edit left the last line without its end
// (or, as an editor that keeps CR line ends may, with a CR alone).
std::string OnALineOfItsOwn(const std::string& last, const std::string& line) {
    if (last.empty() || last.back() == '\n')
        return line;
    return (last.back() == '\r' ? "\n" : "\r\n") + line;
}

// An edit of a record's end that adds `line` (on a line of its own); a
// missing or empty record is made with its title line first.
LedgerTransaction::EndEdit Adding(std::string line) {
    return [line = std::move(line)](const std::optional<std::string>& last) {
        if (!last || last->empty())
            return std::optional<std::string>(GamesRecordHeader() + line);
        return std::optional<std::string>(*last + OnALineOfItsOwn(*last, line));
    };
}

// Where another program wrote after the game's line before a failed booking
// was put back, a take-back line takes the game out again; where it wrote
// after a take-back, the game's line puts the game back.
void AddToRecord(LedgerTransaction& transaction, const RecordedGame& game) {
    transaction.ChangeEnd(kGamesFile, 1, Adding(GameRecordLine(game)),
                          Adding(TakenBackRecordLine(game)));
}

// The game's line is cut off when the record ends with it, a line of its own;
// any other end means the record was edited, and a take-back line keeps every
// game that is there.
void TakeOutOfRecord(LedgerTransaction& transaction, const RecordedGame& game) {
    const std::string line = GameRecordLine(game);
    const LedgerTransaction::EndEdit addTakeBack = Adding(TakenBackRecordLine(game));
    transaction.ChangeEnd(
        kGamesFile, line.size() + 1,
        [&](const std::optional<std::string>& last) -> std::optional<std::string> {
            if (!last || last->empty())
                return std::nullopt;
            if (last->ends_with(line) &&
                (last->size() == line.size() || (*last)[last->size() - line.size() - 1] == '\n'))
                return last->substr(0, last->size() - line.size());
            return addTakeBack(last);
        },
        Adding(line));
}

void BookInFiles(IniStore& ini, const std::string& daySheetKey, const SeatResults& results,
                 const RecordedGame* game) {
    AsOneChange(kGameNotBooked, [&] {
        LedgerTransaction transaction(ini, LedgerOperation::BookGame);
        transaction.ChangeSection(kDayFile, daySheetKey,
                                  [&] { AddAmounts(ini, daySheetKey, results); });
        transaction.Change(kPlayerDateFile, [&] { AddAmounts(ini, kParticipantSection, results); });
        if (game)
            AddToRecord(transaction, *game);
        transaction.Commit();
    });
}

SeatArray<std::int32_t> TakeBackFromFiles(IniStore& ini, const std::string& daySheetKey,
                                          const SeatResults& results,
                                          const DaySheetWritten& onDaySheetWritten,
                                          const RecordedGame* game) {
    // Each file's seats in seat order, as the seat-by-seat alternation between
    // the two files would write them.
    SeatArray<std::int32_t> daySheetValues;
    AsOneChange(kGameNotTakenBack, [&] {
        LedgerTransaction transaction(ini, LedgerOperation::TakeBackGame);
        transaction.ChangeSection(kDayFile, daySheetKey, [&] {
            for (int seat = 1; seat <= kSeatCount; ++seat)
                daySheetValues[seat] =
                    SubtractAmount(ini, daySheetKey, results[seat].name, results[seat].gameAmount);
        });
        transaction.Change(kPlayerDateFile, [&] {
            for (const PlayerInfo& player : results)
                SubtractAmount(ini, kParticipantSection, player.name, player.gameAmount);
        });
        if (game)
            TakeOutOfRecord(transaction, *game);
        transaction.Commit();
    });
    if (onDaySheetWritten) {
        for (int seat = 1; seat <= kSeatCount; ++seat)
            onDaySheetWritten(seat, daySheetValues[seat]);
    }
    return daySheetValues;
}

} // namespace

std::vector<std::string> ReadParticipants(IniStore& ini) {
    ini.SetFileName(kPlayerDateFile);
    return SectionNames(ini, kParticipantSection);
}

RuleCodes ReadRuleCodes(IniStore& ini, const RuleCodes& defaults) {
    ini.SetFileName(kPlayerDateFile);
    RuleCodes codes;
    codes.first = ini.ReadInteger(kRuleSection, "First", defaults.first);
    codes.rate = ini.ReadInteger(kRuleSection, "Rate", defaults.rate);
    codes.hp = ini.ReadInteger(kRuleSection, "Hp", defaults.hp);
    codes.uma = ini.ReadInteger(kRuleSection, "Uma", defaults.uma);
    codes.oka = ini.ReadInteger(kRuleSection, "Oka", defaults.oka);
    return codes;
}

void WriteRuleCodes(IniStore& ini, const RuleCodes& codes) {
    LedgerTransaction transaction(ini, LedgerOperation::WriteRules);
    transaction.Change(kPlayerDateFile, [&] {
        ini.WriteInteger(kRuleSection, "Rate", codes.rate);
        ini.WriteInteger(kRuleSection, "Hp", codes.hp);
        ini.WriteInteger(kRuleSection, "Uma", codes.uma);
        ini.WriteInteger(kRuleSection, "Oka", codes.oka);
        if (codes.first == 1)
            ini.WriteInteger(kRuleSection, "First", 1);
    });
    transaction.Commit();
}

void RegisterParticipant(IniStore& ini, const std::string& name) {
    LedgerTransaction transaction(ini, LedgerOperation::RegisterParticipant);
    transaction.Change(kPlayerDateFile, [&] { ini.WriteString(kParticipantSection, name, "0"); });
    transaction.Commit();
}

std::int32_t ReadDaySheetValue(IniStore& ini, const std::string& daySheetKey,
                               const std::string& name) {
    ini.SetFileNameForSection(kDayFile, daySheetKey);
    return ini.ReadInteger(daySheetKey, name, 0);
}

void BookGame(IniStore& ini, const std::string& daySheetKey, const SeatResults& results) {
    BookInFiles(ini, daySheetKey, results, nullptr);
}

void BookGame(IniStore& ini, const std::string& daySheetKey, const SeatResults& results,
              const RecordedGame& game) {
    BookInFiles(ini, daySheetKey, results, &game);
}

SeatArray<std::int32_t> TakeBackGame(IniStore& ini, const std::string& daySheetKey,
                                     const SeatResults& results,
                                     const DaySheetWritten& onDaySheetWritten) {
    return TakeBackFromFiles(ini, daySheetKey, results, onDaySheetWritten, nullptr);
}

SeatArray<std::int32_t> TakeBackGame(IniStore& ini, const std::string& daySheetKey,
                                     const SeatResults& results,
                                     const DaySheetWritten& onDaySheetWritten,
                                     const RecordedGame& game) {
    return TakeBackFromFiles(ini, daySheetKey, results, onDaySheetWritten, &game);
}

std::vector<std::string> ReadSectionLines(IniStore& ini, const std::string& file,
                                          const std::string& section) {
    ini.SetFileNameForSection(file, section);
    std::vector<std::string> lines;
    ini.ReadSectionValues(section, lines);
    return lines;
}

std::vector<std::string> ReadSectionNames(IniStore& ini, const std::string& file) {
    ini.SetFileName(file);
    std::vector<std::string> names;
    ini.ReadSections(names);
    return names;
}

void ForEachSection(IniStore& ini, const std::string& file, const SectionVisitor& visit) {
    ini.SetFileName(file);
    ini.VisitSections(visit);
}

} // namespace ledger
