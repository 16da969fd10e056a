/*
 * Checks how IniStore ties its document to a file: the state after construction, the default name
 * Loaded derives, the resolving of names to paths, and what SetFileName does to the document
 * already held. SetFileName loads at once, so a missing file gives an empty document and an
 * unreadable one throws. The unreadable case runs in a forked child, which reports through its
 * exit code.
 */
#include "IniFixture.h"
#include "platform/Exceptions.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace ledger;
using namespace platform;

namespace {

TEST_F(IniTest, ConstructionGivesTheStoredDefaultsAndAnEmptyDocument) {
    IniStore ini(dir_.Dir(), "jansettle");
    EXPECT_EQ(ini.FileName(), "");
    EXPECT_EQ(ini.Path(), dir_.Dir());
    EXPECT_TRUE(ini.AutoUpdate());
    std::vector<std::string> strings;
    ini.ReadSections(strings);
    EXPECT_TRUE(strings.empty());
}

TEST_F(IniTest, LoadedNamesTheFileAfterTheExecutable) {
    WriteBytes(dir_.Dir() + "jansettle.ini", "[S]\r\nA=1\r\n");
    // Loaded derives a name only when none was set: the executable's extension, if it has one, is
    // replaced by .ini. A name set before, such as Day.ini, is kept.
    const struct {
        const char* executable;
        const char* fileName;
        const char* expected;
    } cases[] = {{"jansettle", "", "jansettle.ini"},
                 {"jansettle.exe", "", "jansettle.ini"},
                 {"jansettle", "Day.ini", "Day.ini"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.executable + std::string(" / ") + c.fileName);
        IniStore ini(dir_.Dir(), c.executable);
        if (*c.fileName)
            ini.SetFileName(c.fileName);
        ini.Loaded();
        EXPECT_EQ(ini.FileName(), c.expected);
        EXPECT_EQ(ini.Path(), dir_.Dir() + c.expected);
        // Only jansettle.ini was written to the directory, so finding S proves that Loaded read
        // the derived file. Day.ini does not exist and gives an empty document.
        EXPECT_EQ(ini.SectionExists("S"), std::string(c.expected) == "jansettle.ini");
    }
}

TEST_F(IniTest, NameWithoutDirectoryIsLookedForInTheProgramsDirectory) {
    const std::string app = dir_.Dir();
    const struct {
        const char* name;
        std::string expected;
    } cases[] = {
        {"a.ini", app + "a.ini"},
        {"", app},
        {"sub/a.ini", "sub/a.ini"},
        {"/abs/a.ini", "/abs/a.ini"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IniStore ini(app, "jansettle");
        ini.SetFileName(c.name);
        EXPECT_EQ(ini.FileName(), c.name);
        // A name containing a slash is taken as it is, even a relative one like sub/a.ini. An
        // empty name resolves to the directory itself.
        EXPECT_EQ(ini.Path(), c.expected);
        EXPECT_EQ(ini.ResolvePath(c.name), c.expected);
    }
}

TEST_F(IniTest, SettingFileNameDiscardsTheDocument) {
    auto ini = Open("[S]\r\nA=1\r\n");
    // Keeps B in memory only, so there is an unsaved change for SetFileName to discard.
    ini->SetAutoUpdate(false);
    ini->WriteInteger("S", "B", 2);
    WriteBytes(dir_.Dir() + "u.ini", "[U]\r\nC=3\r\n");
    ini->SetFileName("u.ini");
    EXPECT_FALSE(ini->SectionExists("S"));
    EXPECT_EQ(ini->ReadInteger("u", "c", 0), 3);
    // Naming a file that does not exist is no error, and it must not create the file either.
    ini->SetFileName("none.ini");
    EXPECT_EQ(ini->Path(), dir_.Dir() + "none.ini");
    EXPECT_FALSE(ini->SectionExists("U"));
    EXPECT_FALSE(std::filesystem::exists(dir_.Dir() + "none.ini"));
}

// Root reads any file, so the unreadable file is opened by a child that has
// given up root. Its exit code names the first failed check.
TEST_F(IniTest, UnreadableFileRaisesOpenErrorAndLeavesAnEmptyDocumentWithTheNewPath) {
    // The child may run as another user, who must still be able to enter the directory and read
    // t.ini; only secret.ini is to be refused.
    ASSERT_EQ(::chmod(dir_.Dir().c_str(), 0755), 0);
    WriteBytes(FilePath(), "[S]\r\nA=1\r\n");
    ASSERT_EQ(::chmod(FilePath().c_str(), 0644), 0);
    const std::string secret = dir_.Dir() + "secret.ini";
    WriteBytes(secret, "[Secret]\r\nA=1\r\n");
    ASSERT_EQ(::chmod(secret.c_str(), 0), 0);

    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // The child leaves by _exit on every path, so it never returns into the test runner as a
    // second copy of it.
    if (pid == 0) {
        // The group goes first: once the user id is given up, the process may no longer change its
        // group.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(100);
        // If the file can still be read, the refusal cannot be tested, and 100 tells the parent to
        // skip.
        if (::access(secret.c_str(), R_OK) == 0)
            ::_exit(100);
        IniStore ini(dir_.Dir(), "jansettle");
        ini.SetFileName("t.ini");
        if (!ini.SectionExists("S"))
            ::_exit(1);
        try {
            ini.SetFileName("secret.ini");
            ::_exit(2);
        } catch (const FileOpenError& e) {
            if (e.what() != "ファイル " + secret + " は開けません")
                ::_exit(3);
        }
        // The new name and path stay in place although the load failed, and the sections of t.ini
        // must be gone. Otherwise a later save could put the old file's contents under the new
        // name.
        if (ini.Path() != secret || ini.FileName() != "secret.ini")
            ::_exit(4);
        std::vector<std::string> strings;
        ini.ReadSections(strings);
        ::_exit(strings.empty() ? 0 : 5);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 100)
        GTEST_SKIP() << "cannot run as a user that is refused reading a file";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: first file not loaded, 2: no FileOpenError, "
                                         "3: wrong message, 4: wrong path, 5: document not empty";
}

} // namespace
