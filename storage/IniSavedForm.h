#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ledger {

// The store's saved form: sections laid out as a save writes them
// (IniLineGrammar.h), every line one that a load keeps exactly as it stands
// (ini_grammar::LoadedLine::KeptAsItStands: nothing cut, dropped or rebuilt).
// Bytes in this form are exactly what saving their document gives, so a save
// may copy them as they are.

// Where the parse of a document loaded for `section` must begin: every line
// before it is in saved form, and the last section of that name in the text
// (if any) starts there or after it. 0 when the text does not start in that
// form, text.size() when all of it is and the section is not in it.
std::size_t SavedFormHeadEnd(std::string_view text, std::string_view section, bool caseSensitive);

// The same found line by line, from `from` (0 or where a header starts),
// with the section's last start before `from` known: the plain statement of
// the rule, which the fast scan falls back to where the form breaks.
std::size_t SavedFormHeadEndByLines(std::string_view text, std::string_view section,
                                    bool caseSensitive, std::size_t from = 0,
                                    std::size_t lastSection = std::string::npos);

} // namespace ledger
