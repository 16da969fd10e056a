#pragma once

#include <memory>
#include <string>

// The locking calls FolderLock makes, so that a test can make them fail as a
// network file system does. Each behaves as the POSIX call: -1 and errno on
// failure.
class LockCalls {
public:
    virtual ~LockCalls() = default;
    // flock(fd, LOCK_EX | LOCK_NB)
    virtual int LockExclusive(int fd);
    // fcntl(fd, F_SETLK) with a write lock on the whole file
    virtual int LockRecord(int fd);
};

LockCalls& SystemLockCalls();

// The lock file, made only where a folder cannot be locked itself.
inline const std::string kFolderLockFile = "Ledger.lock";

// An exclusive lock on a folder, held for as long as the object lives. The
// kernel drops it when the process ends in any way, so a copy that crashed
// never blocks the next start.
//
// The folder itself is locked with flock. Where flock cannot lock it at all
// (a network file system refuses flock on a folder opened for reading), an
// fcntl record lock on kFolderLockFile in the folder takes its place: it
// works there, between computers too.
class FolderLock {
public:
    // The lock on `folder`, or nullptr when another copy holds it. Throws
    // EOSError, saying why, when no lock can be had at all.
    static std::unique_ptr<FolderLock> TryAcquire(const std::string& folder,
                                                  LockCalls& calls = SystemLockCalls());

    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    explicit FolderLock(int fd) : fd_(fd) {}
    int fd_;
};
