/*
 * Checks that visiting a file's sections in one pass gives the same listing as reading the names
 * first and then each name's lines. Both ways go through the same store and are collected into a
 * Listing, so they can be compared directly. Further tests pin down the exact result for repeated
 * names and for files that change on disk between visits.
 */
#include "storage/Ledger.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

using namespace ledger;

namespace {

// The second byte, 0x62, is also ASCII "b", so folding letter case byte by byte would turn this
// into another character.
const std::string kKou = "\x8D\x62"; // 甲

// One visited section, kept.
struct SectionLines {
    std::string name;
    std::vector<std::string> lines;

    bool operator==(const SectionLines&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SectionLines. A failure then shows "[D_Back] A=7 C=8".
void PrintTo(const SectionLines& section, std::ostream* out) {
    *out << "[" << section.name << "]";
    for (const std::string& line : section.lines)
        *out << " " << line;
}

using Listing = std::vector<SectionLines>;

class SectionListingTest : public ::testing::Test {
protected:
    TempDir dir_;
    // Members are initialised in order of declaration, so dir_ must stay above the store that
    // opens on it.
    IniStore ini_{dir_.Dir(), "jansettle"};

    // What the per-name reads give: the names, then each name's lines.
    Listing ReadNameByName(const std::string& file) {
        // A name that occurs twice is looked up twice by the same text, so both entries get the
        // same lines.
        Listing listing;
        for (const std::string& name : ReadSectionNames(ini_, file))
            listing.push_back({name, ReadSectionLines(ini_, file, name)});
        return listing;
    }

    // What one pass visits, in order.
    Listing Visited(const std::string& file) {
        Listing listing;
        ForEachSection(ini_, file,
                       [&](std::string_view name, const std::vector<std::string_view>& lines) {
                           // The name and lines arrive as views; copying them into strings keeps
                           // the listing independent of how long the viewed text lives.
                           listing.push_back({std::string(name), {lines.begin(), lines.end()}});
                       });
        return listing;
    }
};

// Only agreement between the two ways is checked here, not the lines themselves. The first input
// is an existing but empty file, unlike a missing one.
TEST_F(SectionListingTest, GivesWhatTheNameByNameReadsGive) {
    const char* const files[] = {
        "",
        "[2003/11/07_20:00_Back]\r\nA=1\r\nB=-2\r\n\r\n[2003/11/08_9:05_Back]\r\nA=3\r\n\r\n",
        // Sections without lines, a bare line, comments, a line before any header.
        "x=1\r\n[Empty]\r\n[Bare]\r\n; note\r\nloose\r\n k = 4 \r\n\r\n[Rule]\r\nRate=5\r\n",
        // Repeated names, also in other letter case and around double-byte names.
        "[S_Back]\r\nA=1\r\n\r\n[T]\r\nB=2\r\n\r\n[S_Back]\r\nC=3\r\n\r\n[s_back]\r\nD=4\r\n"
        "\r\n[\x8D\x62_Back]\r\nE=5\r\n\r\n[\x8D\x62_BACK]\r\n\r\n[T]\r\n",
    };
    for (const char* bytes : files) {
        SCOPED_TRACE(bytes);
        dir_.Write("Day.ini", bytes);
        EXPECT_EQ(Visited(kDayFile), ReadNameByName(kDayFile));
    }
}

TEST_F(SectionListingTest, EveryOccurrenceOfARepeatedNameCarriesTheLastSectionsLines) {
    dir_.Write("Day.ini", "[D_Back]\r\nA=1\r\n\r\n[E_Back]\r\nB=2\r\n\r\n[D_Back]\r\nA=7\r\nC=8\r\n"
                          "\r\n[E_BACK]\r\n\r\n[" +
                              kKou + "_Back]\r\n" + kKou + "=9\r\n\r\n");
    // Sections come in file order and keep their own spelling, though lookup ignores letter case.
    // A=1 and B=2 never appear, because a later section of the same name replaces them.
    EXPECT_EQ(Visited(kDayFile), (Listing{{"D_Back", {"A=7", "C=8"}},
                                          {"E_Back", {}}, // found as E_BACK, which has no lines
                                          {"D_Back", {"A=7", "C=8"}},
                                          {"E_BACK", {}},
                                          {kKou + "_Back", {kKou + "=9"}}}));
}

TEST_F(SectionListingTest, ReadsTheNamedFileAsItIsOnDiskNow) {
    dir_.Write("PlayerDate.ini", "[Participant]\r\nA=0\r\n\r\n");
    EXPECT_TRUE(Visited(kDayFile).empty()); // missing: nothing, and nothing created
    EXPECT_FALSE(dir_.Exists("Day.ini"));

    dir_.Write("Day.ini", "[D_Back]\r\nA=1\r\n\r\n");
    EXPECT_EQ(Visited(kDayFile), (Listing{{"D_Back", {"A=1"}}}));
    // The same store has already read A=1, so getting A=2 shows that a visit does not answer from
    // an earlier read.
    dir_.Write("Day.ini", "[D_Back]\r\nA=2\r\n\r\n[F_Back]\r\n\r\n");
    EXPECT_EQ(Visited(kDayFile), (Listing{{"D_Back", {"A=2"}}, {"F_Back", {}}}));
    // The file is chosen per call, so the visits to the day sheet must not carry over.
    EXPECT_EQ(Visited(kPlayerDateFile), (Listing{{"Participant", {"A=0"}}}));
}

} // namespace
