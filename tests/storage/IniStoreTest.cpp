#include "IniFixture.h"
#include "platform/Exceptions.h"

#include <cstdlib>
#include <map>
#include <optional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Sets or unsets environment variables for one test and restores them after.
class ScopedEnv {
public:
    void Set(const char* name, const char* value) {
        if (!saved_.contains(name)) {
            const char* old = std::getenv(name);
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        for (const auto& [name, value] : saved_) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
    }

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

TEST_F(IniTest, ConstructionGivesTheStoredDefaultsAndAnEmptyDocument) {
    IniStore ini(dir_.Dir(), "jansettle");
    EXPECT_EQ(ini.BaseDir(), IniBaseDir::ApplicationDir);
    EXPECT_EQ(ini.FileName(), "");
    EXPECT_EQ(ini.Path(), dir_.Dir());
    EXPECT_EQ(ini.Fence(), IniFence::Unquoted);
    EXPECT_FALSE(ini.CaseSensitive());
    EXPECT_TRUE(ini.AutoUpdate());
    std::vector<std::string> strings;
    ini.ReadSections(strings);
    EXPECT_TRUE(strings.empty());
}

TEST_F(IniTest, LoadedNamesTheFileAfterTheExecutable) {
    WriteBytes(dir_.Dir() + "jansettle.ini", "[S]\r\nA=1\r\n");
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
        EXPECT_EQ(ini.SectionExists("S"), std::string(c.expected) == "jansettle.ini");
    }
}

TEST_F(IniTest, NameWithoutDirectoryIsResolvedByBaseDir) {
    ScopedEnv env;
    const std::string app = dir_.Dir();
    const struct {
        IniBaseDir base;
        const char* name;
        const char* xdg;
        const char* home;
        std::string expected;
    } cases[] = {
        {IniBaseDir::ApplicationDir, "a.ini", nullptr, "/h", app + "a.ini"},
        {IniBaseDir::ApplicationDir, "", nullptr, "/h", app},
        {IniBaseDir::SystemDir, "a.ini", nullptr, "/h", "/etc/a.ini"},
        {IniBaseDir::UserConfigDir, "a.ini", "/x/cfg", "/h", "/x/cfg/a.ini"},
        {IniBaseDir::UserConfigDir, "a.ini", "/x/cfg/", "/h", "/x/cfg/a.ini"},
        {IniBaseDir::UserConfigDir, "a.ini", nullptr, "/h", "/h/.config/a.ini"},
        {IniBaseDir::UserConfigDir, "a.ini", "", "/h/", "/h/.config/a.ini"},
        {IniBaseDir::UserConfigDir, "a.ini", "relative", "/h", "/h/.config/a.ini"},
        {IniBaseDir::CurrentDir, "a.ini", nullptr, "/h", "a.ini"},
        {IniBaseDir::UserConfigDir, "sub/a.ini", nullptr, nullptr, "sub/a.ini"},
        {IniBaseDir::SystemDir, "/abs/a.ini", nullptr, "/h", "/abs/a.ini"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.base)) + " " + c.name);
        env.Set("XDG_CONFIG_HOME", c.xdg);
        env.Set("HOME", c.home);
        IniStore ini(app, "jansettle");
        ini.SetFileName(c.name);
        ini.SetBaseDir(c.base);
        EXPECT_EQ(ini.FileName(), c.name);
        EXPECT_EQ(ini.Path(), c.expected);
    }
}

TEST_F(IniTest, SettingBaseDirReloadsFromTheNewDirectory) {
    ScopedEnv env;
    TempDir config;
    env.Set("XDG_CONFIG_HOME", config.Dir().c_str());
    WriteBytes(dir_.Dir() + "a.ini", "[App]\r\nA=1\r\n");
    WriteBytes(config.Dir() + "a.ini", "[Config]\r\nA=2\r\n");
    IniStore ini(dir_.Dir(), "jansettle");
    ini.SetFileName("a.ini");
    EXPECT_EQ(ini.ReadInteger("App", "A", 0), 1);
    ini.SetBaseDir(IniBaseDir::UserConfigDir);
    EXPECT_EQ(ini.ReadInteger("Config", "A", 0), 2);
    EXPECT_FALSE(ini.SectionExists("App"));
}

TEST_F(IniTest, UnnamedAppDataFolderIsASystemErrorAndLeavesAnEmptyDocument) {
    ScopedEnv env;
    env.Set("XDG_CONFIG_HOME", nullptr);
    env.Set("HOME", nullptr);
    auto ini = Open("[S]\r\nA=1\r\n");
    EXPECT_THROW(ini->SetBaseDir(IniBaseDir::UserConfigDir), OsError);
    EXPECT_EQ(ini->BaseDir(), IniBaseDir::UserConfigDir);
    EXPECT_EQ(ini->FileName(), "t.ini");
    EXPECT_EQ(ini->Path(), "");
    EXPECT_FALSE(ini->SectionExists("S"));
}

TEST_F(IniTest, SettingFileNameDiscardsTheDocumentAndCaseSensitivity) {
    auto ini = Open("[S]\r\nA=1\r\n");
    ini->SetAutoUpdate(false);
    ini->SetCaseSensitive(true);
    ini->WriteInteger("S", "B", 2);
    WriteBytes(dir_.Dir() + "u.ini", "[U]\r\nC=3\r\n");
    ini->SetFileName("u.ini");
    EXPECT_FALSE(ini->CaseSensitive());
    EXPECT_FALSE(ini->SectionExists("S"));
    EXPECT_EQ(ini->ReadInteger("u", "c", 0), 3);
    ini->SetFileName("none.ini");
    EXPECT_EQ(ini->Path(), dir_.Dir() + "none.ini");
    EXPECT_FALSE(ini->SectionExists("U"));
    EXPECT_FALSE(std::filesystem::exists(dir_.Dir() + "none.ini"));
}

// Root reads any file, so the unreadable file is opened by a child that has
// given up root. Its exit code names the first failed check.
TEST_F(IniTest, UnreadableFileRaisesOpenErrorAndLeavesAnEmptyDocumentWithTheNewPath) {
    ASSERT_EQ(::chmod(dir_.Dir().c_str(), 0755), 0);
    WriteBytes(FilePath(), "[S]\r\nA=1\r\n");
    ASSERT_EQ(::chmod(FilePath().c_str(), 0644), 0);
    const std::string secret = dir_.Dir() + "secret.ini";
    WriteBytes(secret, "[Secret]\r\nA=1\r\n");
    ASSERT_EQ(::chmod(secret.c_str(), 0), 0);

    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(100);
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
