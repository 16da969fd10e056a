// The store refuses uses that would lose data or read freed memory.
#include "IniFixture.h"

#include "storage/Ledger.h"
#include "storage/LedgerTransaction.h"

using namespace ledger;

namespace {

using IniMisuseTest = IniTest;

// After a change handed the loaded bytes to its transaction, the emptied
// document must never be saved under the file's name.
TEST_F(IniMisuseTest, ADocumentThatHandedItsBytesOverIsNeitherReadNorSaved) {
    const std::string totals = "[Participant]\r\nA=5\r\nB=7\r\n\r\n";
    dir_.Write("PlayerDate.ini", totals);
    IniStore ini(dir_.Dir(), "jansettle");
    {
        LedgerTransaction transaction(ini, LedgerOperation::RegisterParticipant);
        transaction.Change("PlayerDate.ini", [] {});
    }
    EXPECT_THROW(ini.WriteInteger("Participant", "A", 1), std::logic_error);
    EXPECT_THROW(ini.ReadInteger("Participant", "A", 0), std::logic_error);
    EXPECT_THROW(ini.UpdateIfAuto(), std::logic_error);
    EXPECT_EQ(dir_.Read("PlayerDate.ini"), totals);
    // Loading again makes it whole.
    ini.SetFileName("PlayerDate.ini");
    EXPECT_EQ(ini.ReadInteger("Participant", "B", 0), 7);
}

// Names and values that view the document's own text, as a visitor hands
// them out, stay right while a write adds text (which may move it): each
// write below appends a new section named by a view, then its key.
TEST_F(IniMisuseTest, WritesTakeViewsOfTheDocumentsOwnText) {
    IniDocument document("unused");
    document.LoadFromBytes("[S]\r\n a = 1 \r\n");
    document.WriteString("S", "Key", "value");
    for (int i = 0; i < 64; ++i) {
        std::string_view section, line;
        document.VisitSectionsAsLookedUp(
            [&](std::string_view name, const std::vector<std::string_view>& lines) {
                section = name;
                line = lines.back();
            });
        const std::string newSection = std::string(section) + "+";
        const std::string expectedValue(line);
        document.WriteString(std::string_view(newSection), line.substr(0, 3), line);
        EXPECT_EQ(document.ReadString(newSection, expectedValue.substr(0, 3)), expectedValue);
    }
    EXPECT_EQ(document.ReadSections().size(), 65u);
}

// A visitor gets views into the document: calling back into the ledger,
// which reloads or writes, is refused instead of replacing it under the loop.
TEST_F(IniMisuseTest, AVisitorCannotReloadOrChangeTheDocumentItVisits) {
    dir_.Write("Day.ini", "[A_Back]\r\nA=1\r\n\r\n[B_Back]\r\nB=2\r\n\r\n");
    IniStore ini(dir_.Dir(), "jansettle");
    int visited = 0;
    EXPECT_THROW(ForEachSection(ini, "Day.ini",
                                [&](std::string_view, const std::vector<std::string_view>&) {
                                    ++visited;
                                    ReadDaySheetValue(ini, "A_Back", "A");
                                }),
                 std::logic_error);
    EXPECT_THROW(
        ForEachSection(ini, "Day.ini",
                       [&](std::string_view section, const std::vector<std::string_view>&) {
                           ini.WriteInteger(std::string(section), "Z", 1);
                       }),
        std::logic_error);
    EXPECT_EQ(visited, 1);
    EXPECT_EQ(ReadDaySheetValue(ini, "B_Back", "B"), 2);
    EXPECT_EQ(dir_.Read("Day.ini"), "[A_Back]\r\nA=1\r\n\r\n[B_Back]\r\nB=2\r\n\r\n");
}

} // namespace
