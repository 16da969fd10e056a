#pragma once

#include "evening/StoredLines.h"
#include "storage/IniStore.h"

#include <string>

namespace evening {

// What the three report windows list, read afresh from the data files each
// time: the lines exactly as stored (name=value), code page 932.

// The day sheet of this run ("本日分").
StoredLines TodayLines(ledger::IniStore& ini, const std::string& daySheetKey);

// Every registered participant's all-time total ("総計").
StoredLines TotalLines(ledger::IniStore& ini);

// Every day sheet of "Day.ini", one block each: "[" the sheet's date "]",
// its lines, an empty line ("履歴").
StoredLines HistoryLines(ledger::IniStore& ini);

} // namespace evening
