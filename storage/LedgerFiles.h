#pragma once

#include <string>

namespace ledger {

// The files of the ledger, all in the program's own folder.
inline const std::string kPlayerDateFile = "PlayerDate.ini";
inline const std::string kDayFile = "Day.ini";
// One line per booked game (storage/GamesRecord), changed only at its end.
inline const std::string kGamesFile = "Games.csv";
// The rollback journal of a change of several data files.
inline const std::string kJournalFile = "Ledger.journal";
// The journal of a change that recovery undid, until the user has been told.
inline const std::string kUndoneChangeFile = "Ledger.undone";

// The files that hold the money and the games, in the order a change writes
// them; and every file of the ledger in the data folder.
inline const std::string kLedgerDataFiles[] = {kDayFile, kPlayerDateFile, kGamesFile};
inline const std::string kLedgerFiles[] = {kDayFile, kPlayerDateFile, kGamesFile, kJournalFile,
                                           kUndoneChangeFile};

inline const std::string kRuleSection = "Rule";
inline const std::string kParticipantSection = "Participant";

} // namespace ledger
