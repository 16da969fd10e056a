#pragma once

#include <memory>
#include <string>

// An advisory lock (flock) on a folder, held for as long as the object lives.
// The kernel drops it when the process ends in any way, so a copy that
// crashed never blocks the next start.
class FolderLock {
public:
    // The lock on `folder`, or nullptr when another open lock holds it.
    // Throws EOSError when the folder cannot be opened or locked at all.
    static std::unique_ptr<FolderLock> TryAcquire(const std::string& folder);

    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    explicit FolderLock(int fd) : fd_(fd) {}
    int fd_;
};
