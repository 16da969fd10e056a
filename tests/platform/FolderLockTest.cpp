#include "platform/FolderLock.h"

#include "platform/Exceptions.h"
#include "support/ChildHolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform;

namespace {

// A second process takes the lock of a folder and holds it until killed.
class Holder : public ChildHolder {
public:
    explicit Holder(const std::string& folder)
        : ChildHolder([&folder] { return FolderLock::TryAcquire(folder).release() != nullptr; }) {}
};

TEST(FolderLock, OneHolderPerFolderUntilItDies) {
    char pattern[] = "/tmp/jansettle-lock-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string folder = std::string(pattern) + "/";

    Holder first(folder);
    ASSERT_TRUE(first.Holds());
    EXPECT_EQ(FolderLock::TryAcquire(folder), nullptr);

    // The kernel releases the lock of a killed process.
    first.Kill();
    auto lock = FolderLock::TryAcquire(folder);
    EXPECT_NE(lock, nullptr);
    Holder second(folder);
    EXPECT_FALSE(second.Holds());
    // (The second process shares the lock's descriptor through fork.)
    second.Kill();
    lock.reset();
    Holder third(folder);
    EXPECT_TRUE(third.Holds());
    // The lock leaves only its empty lock file in the folder.
    EXPECT_EQ(std::filesystem::file_size(folder + kFolderLockFile), 0u);
    std::filesystem::remove_all(folder);
}

// Locking calls that fail as a network file system fails them.
class FailingLocks : public LockCalls {
public:
    int folderError = 0; // flock on the folder fails with this, when set
    int recordError = 0; // the record lock fails with this, when set
    int LockExclusive(int fd) override {
        return Fail(folderError, [&] { return LockCalls::LockExclusive(fd); });
    }
    int LockRecord(int fd) override {
        return Fail(recordError, [&] { return LockCalls::LockRecord(fd); });
    }

private:
    template <class Call> static int Fail(int error, Call&& call) {
        if (error == 0)
            return call();
        errno = error;
        return -1;
    }
};

TEST(FolderLock, WhereTheFolderCannotBeLockedALockFileTakesItsPlace) {
    char pattern[] = "/tmp/jansettle-lock-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string folder = std::string(pattern) + "/";
    FailingLocks nfs;
    nfs.folderError = ENOLCK;

    auto lock = FolderLock::TryAcquire(folder, nfs);
    ASSERT_NE(lock, nullptr);
    EXPECT_TRUE(std::filesystem::exists(folder + kFolderLockFile));
    // Record locks belong to a process: another process is refused.
    const pid_t child = fork();
    if (child == 0) {
        FailingLocks childNfs;
        childNfs.folderError = ENOLCK;
        _exit(FolderLock::TryAcquire(folder, childNfs) == nullptr ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    // No lock at all: an error that says why, never a lock that is none.
    lock.reset();
    nfs.recordError = ENOLCK;
    try {
        FolderLock::TryAcquire(folder, nfs);
        ADD_FAILURE() << "no lock, yet no error";
    } catch (const OsError& error) {
        EXPECT_NE(std::string(error.what()).find("をロックできません"), std::string::npos);
    }
    std::filesystem::remove_all(folder);
}

} // namespace
