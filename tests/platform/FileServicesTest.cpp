// The file calls and the folder lock as both systems give them, in a folder
// named in Japanese (UTF-8 in the program, UTF-16 on Windows).
#include "platform/Exceptions.h"
#include "platform/FileAccess.h"
#include "platform/FileOps.h"
#include "platform/FolderLock.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <random>
#include <string>

using namespace platform;

namespace {

namespace fs = std::filesystem;

// The generic form has forward slashes on both systems, so adding "/" and a file name gives one
// style of path. The copy is needed because a u8string does not convert to std::string.
std::string Utf8(const fs::path& path) {
    const std::u8string text = path.generic_u8string();
    return std::string(text.begin(), text.end());
}

// Each test gets a folder of its own below the temporary directory and works in it through the
// system's file calls. Nothing carries over from one test to the next.
class FileServices : public testing::Test {
protected:
    void SetUp() override {
        // The random number keeps runs that share the temporary directory apart. The digits are
        // copied into the name before the temporary string behind c_str() ends with the statement.
        const std::u8string name = u8"麻雀-" + std::u8string(u8"x") +
                                   std::u8string(reinterpret_cast<const char8_t*>(
                                       std::to_string(std::random_device()()).c_str()));
        dir_ = fs::temp_directory_path() / fs::path(name);
        fs::create_directories(dir_);
        folder_ = Utf8(dir_) + "/";
    }
    // Runs after the test body has returned, so its local FileEnd and FolderLock objects are gone
    // before the folder is removed.
    void TearDown() override { fs::remove_all(dir_); }

    std::string Path(const std::string& name) const { return folder_ + name; }

    // Writes `bytes` to a new file through FileOps; true when every call
    // succeeded.
    bool Create(const std::string& name, std::string_view bytes) {
        // O_EXCL makes the open fail with EEXIST when the name is taken. The early return then
        // leaves errno as the failed call set it, which the tests read.
        const int fd = ops_.Open(Path(name).c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
        if (fd < 0)
            return false;
        const bool written =
            ops_.Write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
            ops_.Fsync(fd) == 0;
        // Close stands first so that the file is closed after a failed write too.
        return ops_.Close(fd) == 0 && written;
    }

    // Gives at most `size` bytes from `offset`. A failed open, a failed read and an offset past
    // the end all give an empty string.
    std::string Read(const std::string& name, off_t offset, std::size_t size) {
        const int fd = ops_.Open(Path(name).c_str(), O_RDONLY, 0);
        std::string bytes(size, '\0');
        const ssize_t got = fd < 0 ? -1 : ops_.Pread(fd, bytes.data(), size, offset);
        if (fd >= 0)
            ops_.Close(fd);
        // Cuts the buffer to what was read: asking for 64 bytes of a 14-byte file gives 14,
        // without trailing zero bytes.
        bytes.resize(got < 0 ? 0 : static_cast<std::size_t>(got));
        return bytes;
    }

    FileOps& ops_ = SystemFileOps();
    fs::path dir_;
    std::string folder_;
};

TEST_F(FileServices, CreateWriteRenameAndUnlinkInAFolderNamedInJapanese) {
    ASSERT_TRUE(Create("Day.ini", "old\r\n"));
    EXPECT_FALSE(Create("Day.ini", "again")) << "a new file never replaces one";
    EXPECT_EQ(errno, EEXIST);

    ASSERT_TRUE(Create("Day.ini.tmp", "[2026/12/15]\r\n"));
    ASSERT_EQ(ops_.Rename(Path("Day.ini.tmp").c_str(), Path("Day.ini").c_str()), 0)
        << "a rename replaces the file in one step";
    EXPECT_EQ(Read("Day.ini", 0, 64), "[2026/12/15]\r\n");
    // Offset 1 skips the "[", so four bytes give the year.
    EXPECT_EQ(Read("Day.ini", 1, 4), "2026");
    EXPECT_FALSE(fs::exists(dir_ / "Day.ini.tmp"));

    EXPECT_EQ(ops_.Unlink(Path("Day.ini").c_str()), 0);
    EXPECT_EQ(ops_.Unlink(Path("Day.ini").c_str()), -1);
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(ops_.Open(Path("Day.ini").c_str(), O_RDONLY, 0), -1);
    EXPECT_EQ(errno, ENOENT);
}

TEST_F(FileServices, AFileEndIsCutAndWrittenAgain) {
    ASSERT_TRUE(Create("Games.csv", "header\r\ngame 1\r\n"));
    const int fd = ops_.Open(Path("Games.csv").c_str(), O_RDWR, 0);
    ASSERT_GE(fd, 0);
    // "header\r\n" is 8 bytes, so the cut drops the first game line. Truncating does not move the
    // file position, still 0 after the open; without the seek the write would land on the header.
    EXPECT_EQ(ops_.Ftruncate(fd, 8), 0);
    EXPECT_EQ(ops_.Lseek(fd, 8, SEEK_SET), 8);
    EXPECT_EQ(ops_.Write(fd, "game 2\r\n", 8), 8);
    EXPECT_EQ(ops_.Close(fd), 0);
    EXPECT_EQ(Read("Games.csv", 0, 64), "header\r\ngame 2\r\n");
    EXPECT_EQ(Read("Games.csv", 64, 8), "") << "a read past the end reads nothing";
}

TEST_F(FileServices, AFileIsReplacedWholeAndNothingIsLeftBeside) {
    ASSERT_TRUE(Create("PlayerDate.ini", "old"));
    const std::uint64_t before = LastingIdentityOf(Path("PlayerDate.ini"));
    ReplaceFileAtomically(Path("PlayerDate.ini"), "[甲]\r\n");
    EXPECT_EQ(ReadFileBytes(Path("PlayerDate.ini")), "[甲]\r\n");
    EXPECT_NE(LastingIdentityOf(Path("PlayerDate.ini")), before) << "a new file took its place";
    // One entry in the folder means that no temporary file stayed behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
    EXPECT_EQ(ReadFileBytes(Path("missing.ini")), std::nullopt);
}

TEST_F(FileServices, NamesOfOneFileAreToldApart) {
    ASSERT_TRUE(Create("Day.ini", "x"));
    ASSERT_TRUE(Create("Other.ini", "x"));
    EXPECT_EQ(NamingOf(Path("Day.ini")), FileNaming::OwnName);
    EXPECT_EQ(NamingOf(Path("None.ini")), FileNaming::Missing);
    // The two path texts differ but lead to one file, so comparing strings would not do.
    EXPECT_TRUE(SameFile(Path("Day.ini"), folder_ + "./Day.ini"));
    EXPECT_FALSE(SameFile(Path("Day.ini"), Path("Other.ini")));
    // A second name changes the answer for the first: Day.ini was OwnName above and is HardLinked
    // from here on, though its own path is untouched.
    fs::create_hard_link(dir_ / "Day.ini", dir_ / "Copy.ini");
    EXPECT_EQ(NamingOf(Path("Day.ini")), FileNaming::HardLinked);
    EXPECT_TRUE(SameFile(Path("Day.ini"), Path("Copy.ini")));
}

TEST_F(FileServices, AFileEndChangesOnlyTheFileAsItWasOpened) {
    ASSERT_TRUE(Create("Games.csv", "header\r\ngame 1\r\n"));
    {
        // The inner scope ends this FileEnd before the file is read back. Of the 16 bytes,
        // Replace(8, ...) keeps the first 8 and puts the new line after them.
        FileEnd end(Path("Games.csv"), ops_);
        EXPECT_EQ(end.Length(), 16u);
        EXPECT_EQ(end.ReadLast(8), "game 1\r\n");
        end.CheckAsOpened();
        end.Replace(8, "game 2\r\n");
    }
    EXPECT_EQ(ReadFileBytes(Path("Games.csv")), "header\r\ngame 2\r\n");

    FileEnd end(Path("Games.csv"), ops_);
    // A second descriptor plays the other program: it appends 3 bytes at offset 16, so the file no
    // longer has the length it had when `end` opened it. The refused check leaves `end` usable,
    // and it reads the added bytes.
    const int other = ops_.Open(Path("Games.csv").c_str(), O_WRONLY, 0);
    ASSERT_GE(other, 0);
    ASSERT_EQ(ops_.Lseek(other, 0, SEEK_END), 16);
    ASSERT_EQ(ops_.Write(other, "x\r\n", 3), 3);
    ops_.Close(other);
    EXPECT_THROW(end.CheckAsOpened(), FileChangedError) << "another program wrote meanwhile";
    EXPECT_EQ(end.ReadFrom(16), "x\r\n");
}

TEST_F(FileServices, OneLockPerFolderUntilItIsLetGo) {
    // The lock is refused within the same process too, at once by TryAcquire and after a wait of
    // 50 ms by Acquire. Destroying the holder frees the folder.
    std::unique_ptr<FolderLock> first = FolderLock::TryAcquire(folder_);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(FolderLock::TryAcquire(folder_), nullptr);
    EXPECT_EQ(FolderLock::Acquire(folder_, std::chrono::milliseconds(50)), nullptr);
    first.reset();
    EXPECT_NE(FolderLock::TryAcquire(folder_), nullptr);
}

} // namespace
