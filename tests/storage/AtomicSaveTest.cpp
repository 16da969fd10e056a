/*
 * Exercises saving on a real file system and looks at what is left on disk afterwards. A
 * successful save must keep mode bits and symbolic links, a refused one must throw the expected
 * error and leave the old bytes and the directory listing alone, and a killed writer must leave
 * one whole document. The refusal tests go through ExpectRefusedSave, which compares the directory
 * before and after the write. The tests that need a file system of their own mount a small tmpfs
 * under the fixture's directory and skip themselves if the mount fails.
 */
#include "IniFixture.h"
#include "platform/Exceptions.h"
#include "platform/FileAccess.h"
#include "support/TmpfsMount.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace ledger;
using namespace platform;

namespace {

const std::string kOld = "[S]\r\nA=1\r\n\r\n";

std::string CreateMessage(const std::string& path) {
    return "ファイル " + path + " を作成できません";
}

// Masks off the file type, leaving the permission, set-id and sticky bits. A path that cannot be
// examined gives 0, which equals none of the modes expected here, so a missing file fails the
// comparison.
mode_t ModeOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// The write is refused as it should be, and the old bytes and the directory
// are as they were (no temporary file left behind).
template <class Error>
void ExpectRefusedSave(IniStore& ini, const std::string& path, const std::string& message,
                       const std::optional<std::string>& oldBytes) {
    // Keeps the trailing slash. The directory itself may be missing, as in the "nodir/t.ini" case,
    // hence the exists checks around both listings.
    const std::string dirPath = path.substr(0, path.rfind('/') + 1);
    const auto before =
        std::filesystem::exists(dirPath) ? DirEntries(dirPath) : std::vector<std::string>{};
    try {
        // At 100000 bytes the value alone exceeds the 64k tmpfs of the full-disk test.
        ini.WriteString("S", "A", std::string(100000, 'x'));
        ADD_FAILURE() << "the save was not refused";
    } catch (const Error& e) {
        EXPECT_EQ(e.what(), message);
    }
    if (oldBytes) {
        EXPECT_EQ(ReadBytes(path), *oldBytes);
    }
    if (std::filesystem::exists(dirPath)) {
        EXPECT_EQ(DirEntries(dirPath), before);
    }
}

TEST_F(IniTest, SaveKeepsModeAndFollowsSymbolicLinks) {
    WriteBytes(FilePath(), kOld);
    ASSERT_EQ(::chmod(FilePath().c_str(), 0640), 0);
    Open(std::nullopt)->WriteInteger("S", "A", 2);
    EXPECT_EQ(ModeOf(FilePath()), 0640u);

    const std::string link = dir_.Dir() + "link.ini";
    // The link target is relative, so it resolves against the link's own directory and names t.ini
    // there.
    ASSERT_EQ(::symlink("t.ini", link.c_str()), 0);
    IniStore ini(dir_.Dir(), "jansettle");
    ini.SetFileName("link.ini");
    ini.WriteInteger("S", "A", 3);
    // A save that put a new file in place of the link would fail here and leave A=2 in t.ini.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadBytes(FilePath()), "[S]\r\nA=3\r\n\r\n");
    EXPECT_EQ(ModeOf(FilePath()), 0640u);

    // Under mask 022 a file created with 0666 gets 0644. The mask belongs to the whole process, so
    // the old one is put back before anything is checked.
    const mode_t oldMask = ::umask(022);
    ini.SetFileName("new.ini");
    ini.WriteInteger("S", "A", 4);
    ::umask(oldMask);
    EXPECT_EQ(ModeOf(dir_.Dir() + "new.ini"), 0644u);
    EXPECT_EQ(DirEntries(dir_.Dir()), (std::vector<std::string>{"link.ini", "new.ini", "t.ini"}));
}

// Refusals that need no special file system. Root passes every access check,
// so a read-only file or directory is refused by its mode bits.
TEST_F(IniTest, UncreatableTargetRefusesTheSaveAndKeepsTheOldFile) {
    const struct {
        const char* what;
        const char* name;
        std::function<void(const std::string& path)> prepare;
    } cases[] = {
        {"read-only file", "t.ini",
         [](const std::string& path) {
             WriteBytes(path, kOld);
             ::chmod(path.c_str(), 0444);
         }},
        {"read-only directory", "ro/t.ini",
         [](const std::string& path) {
             std::filesystem::create_directory(path.substr(0, path.rfind('/')));
             WriteBytes(path, kOld);
             ::chmod(path.substr(0, path.rfind('/')).c_str(), 0555);
         }},
        {"missing directory", "nodir/t.ini", [](const std::string&) {}},
        {"directory in the way", "d.ini",
         [](const std::string& path) { std::filesystem::create_directory(path); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir_.Dir() + c.name;
        c.prepare(path);
        IniStore ini(dir_.Dir(), "jansettle");
        ini.SetFileName(path);
        // The old bytes are compared only where prepare left a regular file; the missing directory
        // and the directory d.ini have none.
        ExpectRefusedSave<FileCreateError>(
            ini, path, CreateMessage(path),
            std::filesystem::is_regular_file(path) ? std::optional(kOld) : std::nullopt);
    }
    // The first case's file must still be read-only after its refusal. Then "ro" becomes writable
    // again, without which a user other than root could not delete the file inside it.
    EXPECT_EQ(ModeOf(FilePath()), 0444u);
    ::chmod((dir_.Dir() + "ro").c_str(), 0755);
}

// A tmpfs of its own under the test directory.
class MountedIniTest : public IniTest {
protected:
    std::string MountPoint() const { return dir_.Dir() + "mnt/"; }

    // Emplaced by each test with its own size. As a member of the derived class it is destroyed
    // before the inherited dir_ that holds the mount point.
    std::optional<TmpfsMount> tmpfs_;
};

TEST_F(MountedIniTest, ReadOnlyFileSystemRefusesTheSaveAsCannotCreate) {
    tmpfs_.emplace(MountPoint(), "size=1m");
    if (!tmpfs_->Mounted())
        GTEST_SKIP() << "cannot mount a tmpfs here (" << tmpfs_->Error() << "); needs root";
    const std::string existing = MountPoint() + "old.ini";
    WriteBytes(existing, kOld);
    // The old file has to be written before this step, as nothing can be created afterwards.
    ASSERT_TRUE(tmpfs_->RemountReadOnly()) << std::strerror(errno);
    for (const char* name : {"old.ini", "new.ini"}) {
        SCOPED_TRACE(name);
        const std::string path = MountPoint() + name;
        IniStore ini(MountPoint(), "jansettle");
        ini.SetFileName(name);
        ExpectRefusedSave<FileCreateError>(ini, path, CreateMessage(path),
                                           path == existing ? std::optional(kOld) : std::nullopt);
    }
    EXPECT_FALSE(std::filesystem::exists(MountPoint() + "new.ini"));
}

TEST_F(MountedIniTest, FullDiskRefusesTheSaveAsWriteErrorAndKeepsTheOldFile) {
    tmpfs_.emplace(MountPoint(), "size=64k");
    if (!tmpfs_->Mounted())
        GTEST_SKIP() << "cannot mount a tmpfs here (" << tmpfs_->Error() << "); needs root";
    const std::string path = MountPoint() + "t.ini";
    WriteBytes(path, kOld);
    // The old file goes in first, while there is still room for it.
    ASSERT_TRUE(tmpfs_->Fill(0));
    IniStore ini(MountPoint(), "jansettle");
    ini.SetFileName("t.ini");
    ExpectRefusedSave<FileWriteError>(ini, path, "ストリームへの書き込みエラー", kOld);
}

// Sees each save of a killed writer either whole or not at all: a child saves
// two documents in turn until it is killed at a random moment.
TEST_F(IniTest, KilledWriterLeavesEitherTheOldOrTheNewContent) {
    // Both documents save to the same path but differ in section, values and key count (4000
    // against 2000), so a mixture of the two equals neither.
    IniDocument first(FilePath());
    IniDocument second(FilePath());
    for (int i = 0; i < 4000; ++i) {
        first.WriteString("First", "Key" + std::to_string(i), std::to_string(i));
        if (i % 2 == 0)
            second.WriteString("Second", "Key" + std::to_string(i), "second value");
    }
    // The fixed seed repeats the same delays in every run, though where a kill lands still depends
    // on scheduling.
    std::mt19937 random(20240601);
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // The child reports through this pipe once its first save is complete. A kill before that
        // could find no file to load.
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(ready[0]);
            try {
                // Ends only by _exit or the signal, so the child never returns into the test
                // framework. The byte is sent once, after the first save.
                for (bool told = false;; told = true) {
                    first.Save();
                    if (!told && ::write(ready[1], "r", 1) != 1)
                        ::_exit(1);
                    second.Save();
                }
            } catch (...) {
                ::_exit(2);
            }
        }
        ::close(ready[1]);
        char byte = 0;
        // With the parent's write end closed, a child that dies early gives end of file here
        // instead of blocking the read.
        const bool started = ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
        if (started)
            ::usleep(std::uniform_int_distribution<useconds_t>(0, 30000)(random));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        // Checked after waitpid, so that the child is reaped even when this fails.
        ASSERT_TRUE(started) << "the writer failed before its first save";

        IniDocument onDisk(FilePath());
        onDisk.Load();
        const std::string loaded = onDisk.SaveBytes();
        EXPECT_TRUE(loaded == first.SaveBytes() || loaded == second.SaveBytes())
            << "file of " << ReadBytes(FilePath()).size() << " bytes matches neither save";
    }
}

} // namespace
