/*
 * Compares the exact bytes IniStore leaves on disk after loading a file and writing to it. Each
 * table case prepares t.ini, opens it, runs its writes and reads the file back. With automatic
 * saving on, which is the default, a write saves the whole document, so the expected bytes also
 * show how the untouched lines were normalised. Two further tests cover code page 932 names read
 * back by a second store, and a store with automatic saving turned off.
 */
#include "IniFixture.h"

#include <climits>
#include <functional>

using namespace ledger;
using namespace platform;

namespace {

// A file before loading, the writes made, and the exact bytes on disk after.
struct WriteCase {
    const char* what;
    std::optional<std::string> initial;
    std::function<void(IniStore&)> writes;
    std::string saved;
};

// A saved section is its header, its lines and one empty line, all ended by CR LF. UpdateIfAuto
// saves even when nothing was changed, which is why an empty document creates the file or
// truncates it to nothing.
TEST_F(IniTest, WritesSaveExactBytes) {
    const WriteCase cases[] = {
        {"one key in a new file", std::nullopt,
         [](IniStore& ini) { ini.WriteInteger("Rule", "Rate", 50); }, "[Rule]\r\nRate=50\r\n\r\n"},
        {"empty document creates an empty file", std::nullopt,
         [](IniStore& ini) { ini.UpdateIfAuto(); }, ""},
        {"empty document truncates the file", "; only a comment\r\n",
         [](IniStore& ini) { ini.UpdateIfAuto(); }, ""},
        {"integer texts", std::nullopt,
         [](IniStore& ini) {
             ini.WriteInteger("S", "Zero", 0);
             ini.WriteInteger("S", "Neg", -5);
             ini.WriteInteger("S", "Min", INT_MIN);
             ini.WriteInteger("S", "Max", INT_MAX);
             ini.WriteInteger("S", "Ten", 10);
         },
         "[S]\r\nZero=0\r\nNeg=-5\r\nMin=-2147483648\r\nMax=2147483647\r\nTen=10\r\n\r\n"},
        {"first save drops comments, blanks and lines before the first header",
         "; head\r\nx=1\r\n[S]\r\n; c\r\n\r\n  A = 1  \r\n",
         [](IniStore& ini) { ini.WriteInteger("S", "B", 2); }, "[S]\r\nA=1\r\nB=2\r\n\r\n"},
        {"LF-only file saved with CR LF", "[S]\nA=1\n",
         [](IniStore& ini) { ini.WriteInteger("S", "B", 2); }, "[S]\r\nA=1\r\nB=2\r\n\r\n"},
        {"duplicate keys: the last is replaced in place", "[S]\r\nA=1\r\nA=2\r\nB=0\r\n",
         [](IniStore& ini) { ini.WriteInteger("S", "A", 3); }, "[S]\r\nA=1\r\nA=3\r\nB=0\r\n\r\n"},
        {"duplicate sections: the last takes the write",
         "[S]\r\nA=1\r\n[T]\r\nA=0\r\n[S]\r\nA=2\r\n",
         [](IniStore& ini) {
             // Both writes go to the last [S]: A is replaced there and B appended, while A=1 in
             // the first [S] stays.
             ini.WriteInteger("S", "A", 3);
             ini.WriteInteger("S", "B", 4);
         },
         "[S]\r\nA=1\r\n\r\n[T]\r\nA=0\r\n\r\n[S]\r\nA=3\r\nB=4\r\n\r\n"},
        {"other case replaces in place and takes the new name", "[S]\r\nTaro=5\r\nJiro=1\r\n",
         [](IniStore& ini) { ini.WriteInteger("S", "TARO", 6); },
         "[S]\r\nTARO=6\r\nJiro=1\r\n\r\n"},
        {"section found in other case keeps its header", "[rule]\r\nRate=50\r\n",
         [](IniStore& ini) { ini.WriteInteger("Rule", "Hp", 300); },
         "[rule]\r\nRate=50\r\nHp=300\r\n\r\n"},
        {"second byte of a double-byte character never folds",
         "[S]\r\n\x83\x61=1\r\na\x83\x61=1\r\n",
         [](IniStore& ini) {
             // 0x83 starts a double-byte character, so the 0x61 or 0x41 after it is not the letter
             // a or A. The first name therefore matches no key and is appended. In the second the
             // leading a is a letter of its own and folds, so that line is replaced and takes the
             // new spelling.
             ini.WriteInteger("S", "\x83\x41", 2);
             ini.WriteInteger("S", "A\x83\x61", 3);
         },
         "[S]\r\n\x83\x61=1\r\nA\x83\x61=3\r\n\x83\x41=2\r\n\r\n"},
        {"new section, name and value untrimmed", "[S]\r\nA=1\r\n",
         [](IniStore& ini) { ini.WriteString(" X ", " k ", " v "); },
         "[S]\r\nA=1\r\n\r\n[ X ]\r\n k = v \r\n\r\n"},
        {"header without lines is saved", "[E]\r\n[S]\r\nA=1\r\n",
         [](IniStore& ini) { ini.WriteInteger("S", "B", 2); },
         "[E]\r\n\r\n[S]\r\nA=1\r\nB=2\r\n\r\n"},
        {"a bare line is not a key", "[S]\r\nabc\r\n",
         [](IniStore& ini) { ini.WriteInteger("S", "abc", 1); }, "[S]\r\nabc\r\nabc=1\r\n\r\n"},
        {"values written as they are, quotes included", std::nullopt,
         [](IniStore& ini) {
             ini.WriteString("S", "D", "\"abc\"");
             ini.WriteString("S", "In", "a\"b'c");
         },
         "[S]\r\nD=\"abc\"\r\nIn=a\"b'c\r\n\r\n"},
        {"code page 932 names", std::nullopt,
         [](IniStore& ini) {
             // The second byte of this section name is 0x5D, the code of ], so the saved header
             // ends in two such bytes.
             ini.WriteString("\x83\x5D", "\x8D\x62", "\x89\xB3");
             ini.WriteInteger("\x8D\x62", "\x89\xB3", 1);
         },
         "[\x83\x5D]\r\n\x8D\x62=\x89\xB3\r\n\r\n[\x8D\x62]\r\n\x89\xB3=1\r\n\r\n"},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one path, and Open writes nothing when initial is nullopt; without the
        // removal such a case would load the bytes of the one before.
        std::filesystem::remove(FilePath());
        auto ini = Open(c.initial);
        c.writes(*ini);
        EXPECT_EQ(ReadBytes(FilePath()), c.saved);
        // Some cases expect no bytes at all, so the file's existence is checked on its own.
        EXPECT_TRUE(std::filesystem::exists(FilePath()));
    }
}

TEST_F(IniTest, CodePage932NamesRoundTripThroughTheFile) {
    Open(std::nullopt)->WriteString("\x83\x5D", "\x8D\x62", "\x89\xB3");
    // Passing nullopt leaves the file the first store saved, so the names below come from disk and
    // not from memory.
    auto ini = Open(std::nullopt);
    std::vector<std::string> strings;
    ini->ReadSections(strings);
    EXPECT_EQ(strings, std::vector<std::string>{"\x83\x5D"});
    ini->ReadSection("\x83\x5D", strings);
    EXPECT_EQ(strings, std::vector<std::string>{"\x8D\x62"});
    ini->ReadSectionValues("\x83\x5D", strings);
    EXPECT_EQ(strings, std::vector<std::string>{"\x8D\x62=\x89\xB3"});
    EXPECT_TRUE(ini->ValueExists("\x83\x5D", "\x8D\x62"));
    EXPECT_FALSE(ini->ValueExists("\x83\x5D", "\x89\xB3"));
}

TEST_F(IniTest, WithoutAutoUpdateWritesStayInMemoryAndDieWithTheDocument) {
    auto ini = Open("[S]\r\nA=1\r\n");
    ini->SetAutoUpdate(false);
    ini->WriteInteger("S", "A", 2);
    EXPECT_EQ(ini->ReadInteger("S", "A", 0), 2);
    // A save would have added the final empty line, so these bytes show that the file was not
    // rewritten at all.
    EXPECT_EQ(ReadBytes(FilePath()), "[S]\r\nA=1\r\n");

    // Setting the same name again still loads from disk, which drops the unsaved A=2.
    ini->SetFileName("t.ini");
    EXPECT_EQ(ini->ReadInteger("S", "A", 0), 1);
    ini->SetAutoUpdate(true);
    // Saves the document as reloaded: A is 1 again, and only the final empty line is new.
    ini->UpdateIfAuto();
    EXPECT_EQ(ReadBytes(FilePath()), "[S]\r\nA=1\r\n\r\n");
}

} // namespace
