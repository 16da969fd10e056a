#pragma once

#include "storage/IniDocument.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A plain model of the INI text format, written from its rules rather than
// from the store: the fuzz targets and the differential test compare the
// store against it, and the benchmarks measure the store's gain over its
// straightforward document (each line its own string, every lookup a scan).
using IniSections = std::vector<ledger::IniSection>;

// The document that file bytes load as.
IniSections ReferenceLoad(std::string_view bytes);
// Whether that document holds everything the bytes say: no UTF-8 byte-order
// mark before the first line, nothing but NUL bytes after the first NUL.
bool ReferenceLoadsWhole(std::string_view bytes);
// The exact bytes a document saves as.
std::string ReferenceSave(const IniSections& sections);

// Whether two names match: without case sensitivity ASCII letters fold, but
// never the second byte of a double-byte character.
bool ReferenceSameName(std::string_view a, std::string_view b, bool caseSensitive);
// The name of a line: the text before its first "=", empty for a bare line.
std::string_view ReferenceLineName(std::string_view line);

// The last section whose name matches, or nullptr.
const ledger::IniSection* ReferenceFindSection(const IniSections& sections, std::string_view name,
                                               bool caseSensitive);
// The value of the last matching line of the last matching section, empty
// for a bare line; nullopt when either is missing.
std::optional<std::string> ReferenceFindValue(const IniSections& sections, std::string_view section,
                                              std::string_view ident, bool caseSensitive);
// The same, empty when either is missing.
std::string ReferenceRead(const IniSections& sections, std::string_view section,
                          std::string_view ident, bool caseSensitive);
// The names of a section's lines (empty for a bare line); none without a
// section.
std::vector<std::string> ReferenceLineNames(const ledger::IniSection* section);
// Whether the last matching section has a line.
bool ReferenceSectionExists(const IniSections& sections, std::string_view section,
                            bool caseSensitive);
// Whether the last matching section has a line of that name, letter case
// ignored whatever caseSensitive says.
bool ReferenceValueExists(const IniSections& sections, std::string_view section,
                          std::string_view ident, bool caseSensitive);
// A key write: into the last matching section (appended when missing), the
// last matching line replaced in place or the line appended.
void ReferenceWrite(IniSections& sections, std::string_view section, std::string_view ident,
                    std::string_view value, bool caseSensitive);

// Whether a section name, or a key line ident=value, saves and loads back as
// the same text. Derived from the load rules: no CR, LF or NUL (they end a
// line or the text); no byte up to 0x20 at either end (trimmed); no "=" in
// an ident (the name ends at the first one); no ident beginning with ";" (a
// comment); no key line beginning with "[" and ending with "]" (a header).
// A section name may hold "]" and "[" anywhere: only its header line's first
// and last bytes are tested.
bool SectionNameWithinLimits(std::string_view name);
bool KeyLineWithinLimits(std::string_view ident, std::string_view value);

// The same text with the letter case of every single-byte ASCII letter
// swapped; the trail byte of a double-byte character is left alone.
std::string SwapLetterCase(std::string_view text);

bool SameSections(const IniSections& a, const IniSections& b);
std::string Describe(const IniSections& sections);
