#pragma once

#include <chrono>
#include <memory>
#include <string>

namespace platform {

// The locking calls FolderLock makes, so that a test can make them fail as a
// network file system does. Each behaves as the POSIX call: -1 and errno on
// failure.
class LockCalls {
public:
    virtual ~LockCalls() = default;
    // flock(fd, LOCK_EX | LOCK_NB)
    virtual int LockExclusive(int fd);
    // fcntl(fd, F_OFD_SETLK) with a write lock on the whole file
    virtual int LockRecord(int fd);
};

LockCalls& SystemLockCalls();

// The lock file every copy locks in a folder it writes into.
inline const std::string kFolderLockFile = "Ledger.lock";

// An exclusive lock on a folder, held for as long as the object lives. The
// kernel drops it when the process ends in any way, so a copy that crashed
// never blocks the next start.
//
// Every copy takes the same lock, so that two copies always meet whatever
// each could take: an open-file-description record lock on kFolderLockFile in
// the folder (it works on network file systems, between computers too, and
// belongs to this lock alone, not to whatever else the process opens), and
// besides it flock on the folder itself where that works, which copies of the
// previous release take first (they fell back to the record lock only where
// flock failed). On a folder whose file system is read-only, where the lock
// file cannot be made and nobody can write, flock alone stands.
class FolderLock {
public:
    // The lock on `folder` (ending in "/"), or nullptr when another copy
    // holds it. Throws OsError, saying why, when no lock can be had at all.
    static std::unique_ptr<FolderLock> TryAcquire(const std::string& folder,
                                                  LockCalls& calls = SystemLockCalls());
    // The same, trying again for up to `patience` while another copy holds it.
    static std::unique_ptr<FolderLock> Acquire(const std::string& folder,
                                               std::chrono::milliseconds patience,
                                               LockCalls& calls = SystemLockCalls());

    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    FolderLock(int file, int folder) : file_(file), folder_(folder) {}
    int file_;   // kFolderLockFile, or -1 on a read-only file system
    int folder_; // the folder, or -1 where flock does not work
};

} // namespace platform
