#pragma once

#include "evening/GameGrid.h"
#include "evening/StoredLines.h"
#include "platform/Clock.h"
#include "platform/FileOps.h"
#include "scoring/GameEntryCheck.h"
#include "scoring/RuleLimits.h"
#include "scoring/RuleSet.h"
#include "scoring/SeatArray.h"
#include "storage/GamesRecord.h"
#include "storage/IniStore.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace evening {

// Asks the user whether to go on; false stops the command before it changes
// anything.
using Confirmation = std::function<bool()>;

// Why start-up asks for the rules to be set.
enum class RulesToSet {
    None,                // stored rules are in force
    FirstStart,          // no rules were ever stored
    StoredRulesUnusable, // stored rules the rule dialog could never have written
};

// The entry row as it stands between commands. The points and shugi texts are
// the window's own: they reach the evening with the command that uses them.
struct EntryRow {
    // Per seat, the entry of NameChoices() chosen: -1 nothing, 0 the blank.
    scoring::SeatArray<int> nameChoice{};
    // Per seat, the amount of the last game booked (0 after a clear).
    scoring::SeatArray<std::int32_t> amount{};
    // Per seat, the seated player's total on this run's day sheet.
    scoring::SeatArray<std::int32_t> total{};
    bool operator==(const EntryRow&) const = default;
};

// Which of the commands that open and close are open.
struct OpenCommands {
    bool takeBack = false;      // the last game booked can be taken back
    bool clearButton = false;   // the two clear commands close each itself only
    bool clearMenuItem = false; // (both open with a booked game)
    bool todaySubtotal = true;  // open from the start, and a booked game leaves it open
    bool operator==(const OpenCommands&) const = default;
};

// What one seat's entries say at the start of a game: the typed points and the
// chosen shugi value, as the window holds them (UTF-8).
struct TypedScore {
    std::string pointsText;
    std::string shugiText;
};

// How a command that checks, then asks, then changes the files ended.
enum class Outcome { Refused, NotConfirmed, Done };

struct GameStart {
    Outcome result = Outcome::Refused;
    scoring::EntryRefusal refusal; // when refused: the warning and where the focus goes
};

// The rule dialog's choices; the texts as typed (UTF-8).
struct RuleChoices {
    std::string rateText;
    std::string shugiValueText;
    std::int32_t umaCode = 4; // 1 ５・１０, 2 １・２, 3 １・３, 4 none
    bool okaOn = false;
};

struct RulesApply {
    Outcome result = Outcome::Refused;
    std::string refusal; // the warning (UTF-8)
    scoring::RuleField refusedField = scoring::RuleField::Rate;
    bool resetsField = true; // the refused box is set to "0"; false: it keeps its text
};

struct Registration {
    bool registered = false;
    std::string refusal;   // the warning (UTF-8)
    bool keepText = false; // a refused text stays to be corrected, else it is emptied
};

// The evening of games that one run of the program books into one day sheet:
// everything the windows show of it and every command they forward to it.
//
// It owns the INI store of the data files, the rules in force, the name
// choices, the entry row, the four seats' records of the last game, the
// per-game grid and which commands are open. Each command checks first and
// changes this state only once its change of the data files has been
// committed: a command that throws (a refused save, a conversion error) has
// changed nothing here, so the windows, which draw this state, need nothing
// put back.
class Evening {
public:
    // dataFolder: where the data files are, ending in "/"; executableName:
    // the program's file name, which names the start-up INI file; clock: when
    // the run starts, which names its day sheet; ops: every file write.
    Evening(const std::string& dataFolder, const std::string& executableName,
            const platform::Clock& clock, platform::FileOps& ops = platform::SystemFileOps());

    // Start-up, in this order; each step that throws leaves the next to run.
    // Loads the start-up INI file named after the executable.
    void LoadStartupFile();
    // Reads the participants, then the stored rules; the name choices and the
    // rules change only once both are read.
    RulesToSet ReadParticipantsAndRules();

    // What the windows draw.
    const scoring::RuleSet& Rules() const { return rules_; }
    const std::string& DaySheetKey() const { return daySheetKey_; }
    std::int32_t GameCount() const { return static_cast<std::int32_t>(grid_.GameCount()); }
    // What every seat's name box offers (code page 932): the blank entry, then
    // the participants in file order and those registered since. Empty while
    // the participants could not be read.
    const std::vector<std::string>& NameChoices() const { return nameChoices_; }
    const EntryRow& Row() const { return row_; }
    // Each seat's record of the last game computed; dayTotal follows the seat.
    const scoring::SeatResults& Seats() const { return seats_; }
    const OpenCommands& Commands() const { return commands_; }
    const GameGrid& Grid() const { return grid_; }

    // Seats the name choice `choice` at `seat` and shows that player's total
    // on this run's day sheet, read from disk. Returns the warning when the
    // player sits in another seat already; this seat is then left empty.
    std::optional<std::string> SeatPlayer(int seat, int choice);

    // Checks the game, asks `confirm`, converts the points and books the game
    // into both data files. A point or shugi text that is no integer throws
    // ConvertError, a character without a code page 932 form shown as "?" in
    // its message; a booking that fails throws the ledger's error.
    GameStart StartGame(const scoring::SeatArray<TypedScore>& typed, const Confirmation& confirm);

    // Takes the last game booked back out of the data files; does nothing
    // while the take-back is closed.
    void TakeBackLastGame();

    // Sets every seat's amount to 0 and closes the command that asked.
    enum class ClearCommand { Button, MenuItem };
    void ClearEntryRow(ClearCommand command);

    // The rule codes as stored, for the rule dialog (missing keys read 0).
    scoring::RuleCodes StoredRuleCodes();
    // Checks the rule choices, asks `confirm`, stores the rules and puts them
    // in force. A text that is no integer throws ConvertError.
    RulesApply ApplyRules(const RuleChoices& choices, const Confirmation& confirm);

    // Registers a typed name (UTF-8) with an all-time total of 0 and adds it
    // to the name choices.
    Registration RegisterParticipant(const std::string& typed);

    // What the report windows list, read from disk now.
    StoredLines TodayLines();
    StoredLines TotalLines();
    StoredLines HistoryLines();

private:
    bool SeatedElsewhere(int seat, int choice) const;
    void ShowInSeat(int seat, int choice, std::int32_t dayTotal);
    scoring::SeatArray<scoring::SeatEntry>
    SeatEntries(const scoring::SeatArray<TypedScore>& typed) const;
    bool IsRegistered(const std::string& name);

    ledger::RecordedGame RecordOf(const scoring::CheckedGame& game,
                                  const scoring::SeatResults& results) const;

    ledger::IniStore store_;
    platform::Clock clock_; // when a game is booked, for the games record
    std::string daySheetKey_;
    scoring::RuleSet rules_;
    std::vector<std::string> nameChoices_;
    EntryRow row_;
    scoring::SeatResults seats_;
    // The games record's account of the last game booked, which a take-back
    // takes out of it.
    ledger::RecordedGame lastRecorded_;
    OpenCommands commands_;
    GameGrid grid_;
};

} // namespace evening
