#pragma once

#include "platform/Clock.h"
#include "scoring/RuleSet.h"
#include "storage/DaySheetKey.h"
#include "storage/GamesRecord.h"
#include "storage/IniStore.h"
#include "storage/LedgerFiles.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ledger {

// The two data files beside the executable. Every operation points the INI
// store at its file afresh, so it always works on what is on disk. Every
// change is one transaction (LedgerTransaction): each file is loaded once,
// changed in memory with the same writes in the same order, and saved once,
// so it ends with the bytes that saving after every write would leave; a
// change of both files stands in both or in neither.

// Registered participants in file order (names are code page 932 bytes).
std::vector<std::string> ReadParticipants(IniStore& ini);

scoring::RuleCodes ReadRuleCodes(IniStore& ini, const scoring::RuleCodes& defaults);

// Writes Rate, Hp, Uma, Oka, then First only when codes.First is 1, in one
// save: the rules never stand half changed.
void WriteRuleCodes(IniStore& ini, const scoring::RuleCodes& codes);

// Adds a participant with the all-time total "0".
void RegisterParticipant(IniStore& ini, const std::string& name);

// The player's total on the day sheet of this run, 0 when there is none.
std::int32_t ReadDaySheetValue(IniStore& ini, const std::string& daySheetKey,
                               const std::string& name);

// Adds each seat's gameAmount under its name to the day sheet and to the
// all-time totals. On failure nothing of the game is in either file: throws
// LedgerError "半荘のデータを記録できませんでした。" and the cause.
void BookGame(IniStore& ini, const std::string& daySheetKey, const scoring::SeatResults& results);
// The same, and the game's line added to the games record in the same change:
// the game stands in all three files or in none. A record that is missing or
// empty is made with its title line first.
void BookGame(IniStore& ini, const std::string& daySheetKey, const scoring::SeatResults& results,
              const RecordedGame& game);

// Called with a seat's new day-sheet value once the change has committed
// (both files hold it), seat by seat.
using DaySheetWritten = std::function<void(int seat, std::int32_t value)>;

// Subtracts each seat's gameAmount from the day sheet and the all-time total;
// returns the new day-sheet values, handed to onDaySheetWritten seat by seat
// once both files hold them. On failure both files stay as they were and no
// callback runs: throws LedgerError "半荘のデータを削除できませんでした。"
// and the cause.
scoring::SeatArray<std::int32_t> TakeBackGame(IniStore& ini, const std::string& daySheetKey,
                                              const scoring::SeatResults& results,
                                              const DaySheetWritten& onDaySheetWritten);
// The same, and `game` (as booked) taken out of the games record in the same
// change: its line is cut off when the record ends with it. A record edited
// by hand since gets a line that takes the game back instead, so that neither
// the take-back nor any game in it is lost; a record that is gone is left so.
scoring::SeatArray<std::int32_t> TakeBackGame(IniStore& ini, const std::string& daySheetKey,
                                              const scoring::SeatResults& results,
                                              const DaySheetWritten& onDaySheetWritten,
                                              const RecordedGame& game);

// A section's lines exactly as stored (name=value), in file order.
std::vector<std::string> ReadSectionLines(IniStore& ini, const std::string& file,
                                          const std::string& section);

// All section names of a file, in file order.
std::vector<std::string> ReadSectionNames(IniStore& ini, const std::string& file);

// Called for one section: its name and the lines ReadSectionLines gives for
// that name. Both stay valid until the next operation on the INI store.
using SectionVisitor = IniDocument::SectionVisitor;

// Visits every section of a file in file order, each with ReadSectionLines of
// its name, after one load and in one pass, copying nothing: reports over years
// of day sheets stay linear. A name that repeats (as the store matches names)
// finds the last section of that name, so each occurrence gets that section's
// lines, exactly as the per-name reads give.
void ForEachSection(IniStore& ini, const std::string& file, const SectionVisitor& visit);

} // namespace ledger
