// Two copies never work on one folder at once, whatever lock each could take,
// and two data folders that share a file through links meet at its folder.
#include "storage/LedgerLocks.h"
#include "platform/FolderLock.h"
#include "storage/Ledger.h"

#include "support/ChildHolder.h"
#include "support/GameResults.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace ledger;
using namespace platform;
using namespace scoring;

namespace {

// Locking calls where flock does not work, as on some network file systems.
struct NoFlock : LockCalls {
    int LockExclusive(int) override { return errno = ENOLCK, -1; }
};

TEST(LedgerLocks, EveryCopyMeetsEveryOtherWhateverLockItCouldTake) {
    struct Kind {
        const char* what;
        std::function<bool(const std::string& folder)> hold;
        // Whether it is met by a copy that cannot flock the folder: a copy of
        // the previous release that could flock never took the record lock.
        bool metWithoutFlock = true;
    };
    static NoFlock noFlock;
    const Kind holders[] = {
        {"this release",
         [](const std::string& folder) { return FolderLock::TryAcquire(folder).release(); }},
        {"this release where flock fails",
         [](const std::string& folder) {
             return FolderLock::TryAcquire(folder, noFlock).release();
         }},
        {"the previous release (flock on the folder)",
         [](const std::string& folder) {
             const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
             return flock(fd, LOCK_EX | LOCK_NB) == 0;
         },
         false},
        {"the previous release where flock fails (a process's record lock on the file)",
         [](const std::string& folder) {
             const int fd = open((folder + kFolderLockFile).c_str(), O_RDWR | O_CREAT, 0666);
             struct flock whole {};
             whole.l_type = F_WRLCK;
             return fcntl(fd, F_SETLK, &whole) == 0;
         }},
    };
    for (const Kind& holder : holders) {
        for (LockCalls* calls : {&SystemLockCalls(), static_cast<LockCalls*>(&noFlock)}) {
            if (calls == &noFlock && !holder.metWithoutFlock)
                continue;
            SCOPED_TRACE(std::string(holder.what) +
                         (calls == &noFlock ? ", newcomer without flock" : ", newcomer"));
            TempDir dir;
            ChildHolder running([&] { return holder.hold(dir.Dir()); });
            ASSERT_TRUE(running.Holds());
            EXPECT_EQ(FolderLock::TryAcquire(dir.Dir(), *calls), nullptr);
        }
    }
}

// Each of two processes books on its own data folder, both Day.ini being links
// to one shared file: every game a process was told is booked is in the file,
// and none that it was told is not. (A booking that waited too long for the
// other is refused whole; under a loaded machine some may be.)
TEST(LedgerLocks, TwoFoldersSharingADaySheetBookEveryGameOnce) {
    constexpr int kGames = 200;
    TempDir shared, first, second;
    shared.Write(kDayFile, "");
    for (const TempDir* folder : {&first, &second})
        std::filesystem::create_symlink(shared.File(kDayFile), folder->File(kDayFile));

    auto bookInChild = [&](const TempDir& folder, const std::string& player) {
        int report[2];
        EXPECT_EQ(pipe(report), 0);
        const pid_t child = fork();
        if (child == 0) {
            close(report[0]);
            auto lock = FolderLock::TryAcquire(folder.Dir());
            IniStore ini(folder.Dir(), "jansettle");
            const SeatResults game =
                Game({player + "1", player + "2", player + "3", player + "4"}, {3, -1, -1, -1});
            int booked = 0;
            for (int i = 0; i < kGames; ++i) {
                try {
                    BookGame(ini, "2003/11/08_9:05_Back", game);
                    ++booked;
                } catch (const std::exception&) {
                }
            }
            (void)!write(report[1], &booked, sizeof booked);
            _exit(0);
        }
        close(report[1]);
        return std::pair(child, report[0]);
    };
    const auto a = bookInChild(first, "A");
    const auto b = bookInChild(second, "B");
    int bookedA = 0, bookedB = 0;
    ASSERT_EQ(read(a.second, &bookedA, sizeof bookedA), ssize_t(sizeof bookedA));
    ASSERT_EQ(read(b.second, &bookedB, sizeof bookedB), ssize_t(sizeof bookedB));
    waitpid(a.first, nullptr, 0);
    waitpid(b.first, nullptr, 0);

    const std::string day = shared.Read(kDayFile);
    EXPECT_NE(day.find("A1=" + std::to_string(3 * bookedA) + "\r\n"), std::string::npos) << day;
    EXPECT_NE(day.find("B1=" + std::to_string(3 * bookedB) + "\r\n"), std::string::npos) << day;
    EXPECT_GT(bookedA, 0);
    EXPECT_GT(bookedB, 0);
    EXPECT_EQ(DirEntries(shared.Dir()), (std::vector<std::string>{kDayFile, kFolderLockFile}));
}

} // namespace
