#include "ui/ShowHistory.h"

#include "platform/CodePage.h"
#include "storage/Ledger.h"

#include <cstddef>
#include <string>
#include <vector>

namespace {

// The date part of a day-sheet key (yyyy/mm/dd).
constexpr std::size_t kHeaderBytes = 10;

// Only runs' day sheets, whose keys end in "_Back", are listed; the letter case
// must match.
bool IsDaySheet(const std::string& sectionName) {
    return sectionName.find("Back") != std::string::npos;
}

// The block header: "[", the first 10 bytes of the name, "]". A double-byte
// character is never cut in two: where the tenth byte would start one, the
// header stops before it.
std::string HistoryHeader(const std::string& sectionName) {
    if (sectionName.size() <= kHeaderBytes)
        return "[" + sectionName + "]";
    std::size_t length = 0;
    for (;;) {
        const std::size_t step =
            IsLeadByte(static_cast<unsigned char>(sectionName[length])) ? 2 : 1;
        if (length + step > kHeaderBytes)
            break;
        length += step;
    }
    return "[" + sectionName.substr(0, length) + "]";
}

} // namespace

TfrmHistory::TfrmHistory(AppContext& context, Forms& forms)
    : ReportWindow(context, forms, "frmHistory", QStringLiteral("履歴"), "lstHist"),
      lstHist(List()) {}

// "Day.ini" is read once and walked once, so years of evenings open at once.
void TfrmHistory::FormShow() {
    lstHist->Clear();
    std::vector<std::string> blocks;
    for (const SectionLines& section : ReadAllSections(Ini(), kDayFile)) {
        if (!IsDaySheet(section.Name))
            continue;
        blocks.push_back(HistoryHeader(section.Name));
        blocks.insert(blocks.end(), section.Lines.begin(), section.Lines.end());
        blocks.emplace_back();
    }
    lstHist->SetLines(blocks);
}
