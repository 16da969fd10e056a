#include "evening/Reports.h"

#include "platform/CodePage.h"
#include "storage/Ledger.h"

#include <cstddef>
#include <string_view>
#include <vector>

using namespace ledger;
using namespace platform;

namespace evening {

namespace {

// The date part of a day-sheet key (yyyy/mm/dd).
constexpr std::size_t kHeaderBytes = 10;

// Only sections with "Back" in their name are listed (a run's day-sheet key
// ends in "_Back"); the letter case must match.
bool IsDaySheet(std::string_view sectionName) {
    return sectionName.find("Back") != std::string_view::npos;
}

// How many leading bytes of a section name its header shows: a name of up to
// 10 bytes whole, else the first 10, or 9 where the tenth byte starts a
// double-byte character, which is never cut in two.
std::size_t HeaderLength(std::string_view sectionName) {
    if (sectionName.size() <= kHeaderBytes)
        return sectionName.size();
    std::size_t length = 0;
    while (length < kHeaderBytes) {
        const std::size_t next =
            length + (IsLeadByte(static_cast<unsigned char>(sectionName[length])) ? 2 : 1);
        if (next > kHeaderBytes)
            break;
        length = next;
    }
    return length;
}

// The block header: "[", the leading bytes of the name, "]".
std::string HistoryHeader(std::string_view sectionName) {
    std::string header = "[";
    header.append(sectionName.substr(0, HeaderLength(sectionName)));
    header += ']';
    return header;
}

} // namespace

StoredLines TodayLines(IniStore& ini, const std::string& daySheetKey) {
    return StoredLines(ReadSectionLines(ini, kDayFile, daySheetKey));
}

StoredLines TotalLines(IniStore& ini) {
    return StoredLines(ReadSectionLines(ini, kPlayerDateFile, kParticipantSection));
}

// "Day.ini" is loaded once and walked once, so years of evenings list at once.
StoredLines HistoryLines(IniStore& ini) {
    StoredLines blocks;
    ForEachSection(ini, kDayFile,
                   [&blocks](std::string_view name, const std::vector<std::string_view>& lines) {
                       if (!IsDaySheet(name))
                           return;
                       blocks.Add(HistoryHeader(name));
                       for (const std::string_view line : lines)
                           blocks.Add(line);
                       blocks.Add({});
                   });
    return blocks;
}

} // namespace evening
