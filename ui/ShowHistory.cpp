#include "ui/ShowHistory.h"

#include "platform/CodePage.h"
#include "storage/Ledger.h"

#include <cstddef>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

// The date part of a day-sheet key (yyyy/mm/dd).
constexpr std::size_t kHeaderBytes = 10;

// Only runs' day sheets, whose keys end in "_Back", are listed; the letter case
// must match.
bool IsDaySheet(const std::string& sectionName) {
    return sectionName.find("Back") != std::string::npos;
}

// How many leading bytes of a section name its header shows: a name of up to
// 10 bytes whole, else the first 10, or 9 where the tenth byte starts a
// double-byte character, which is never cut in two.
std::size_t HeaderLength(const std::string& sectionName) {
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
std::string HistoryHeader(const std::string& sectionName) {
    std::string header = "[";
    header.append(sectionName, 0, HeaderLength(sectionName));
    header += ']';
    return header;
}

// One block per day sheet, in file order: the header, the sheet's lines, an
// empty line. The lines are moved, not copied: there may be tens of thousands.
std::vector<std::string> HistoryBlocks(std::vector<SectionLines> sections) {
    std::erase_if(sections, [](const SectionLines& section) { return !IsDaySheet(section.Name); });
    std::size_t lineCount = 0;
    for (const SectionLines& section : sections)
        lineCount += section.Lines.size() + 2;
    std::vector<std::string> blocks;
    blocks.reserve(lineCount);
    for (SectionLines& section : sections) {
        blocks.push_back(HistoryHeader(section.Name));
        blocks.insert(blocks.end(), std::make_move_iterator(section.Lines.begin()),
                      std::make_move_iterator(section.Lines.end()));
        blocks.emplace_back();
    }
    return blocks;
}

} // namespace

TfrmHistory::TfrmHistory(AppContext& context, Forms& forms)
    : ReportWindow(context, forms, "frmHistory", QStringLiteral("履歴"), "lstHist"),
      lstHist(List()) {}

// "Day.ini" is loaded once and walked once, so years of evenings open at once.
void TfrmHistory::FormShow() {
    lstHist->Clear();
    lstHist->SetLines(HistoryBlocks(ReadAllSections(Ini(), kDayFile)));
}
