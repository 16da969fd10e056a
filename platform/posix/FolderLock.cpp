/*
 * Locks a folder against other holders without waiting. TryAcquire takes a record lock on a file
 * inside the folder and then a flock on the folder itself, and the FolderLock it returns owns both
 * descriptors; closing them releases the locks. A null result means that someone else holds a
 * lock, while other failures throw unless one of the two locks could still be had.
 */
#include "platform/FolderLock.h"

#include "platform/Exceptions.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

namespace platform {

namespace {

bool HeldByAnother(int error) {
    return error == EWOULDBLOCK || error == EAGAIN || error == EACCES;
}

bool ReadOnlyFolder(int error) {
    return error == EROFS || error == EACCES || error == EPERM;
}

OsError CannotLock(const std::string& folder, int error) {
    return OsError("フォルダー " + folder + " をロックできません（" + std::strerror(error) + "）",
                   error);
}

// Runs a lock call until it is not interrupted; 0 or the errno it failed with.
template <class Call> int Locked(Call&& call) {
    while (call() != 0) {
        if (errno != EINTR)
            return errno;
    }
    return 0;
}

// Closes the descriptor on every early return or throw in TryAcquire; Release hands it on and
// leaves -1 behind.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }
    int Release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

} // namespace

int LockCalls::LockExclusive(int fd) {
    return ::flock(fd, LOCK_EX | LOCK_NB);
}

int LockCalls::LockRecord(int fd) {
    // The zeroed start and length cover the whole file however long it grows, and F_OFD_SETLK
    // requires the zeroed l_pid. Such a lock belongs to the open file description, so a second
    // attempt in the same process conflicts too.
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_SETLK, &whole);
}

LockCalls& SystemLockCalls() {
    static LockCalls calls;
    return calls;
}

std::unique_ptr<FolderLock> FolderLock::TryAcquire(const std::string& folder, LockCalls& calls) {
    Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() < 0)
        throw OsError("フォルダー " + folder + " は開けません（" + std::strerror(errno) + "）",
                      errno);

    const std::string path = folder + kFolderLockFile;
    Descriptor file(::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666));
    const int openError = file.Get() < 0 ? errno : 0;
    if (file.Get() >= 0) {
        const int fileError = Locked([&] { return calls.LockRecord(file.Get()); });
        if (HeldByAnother(fileError))
            return nullptr;
        if (fileError != 0)
            throw CannotLock(folder, fileError);
    } else if (!ReadOnlyFolder(openError)) {
        // In a folder that cannot be written to, the lock on the folder alone has to do.
        throw CannotLock(folder, openError);
    }

    const int folderError = Locked([&] { return calls.LockExclusive(dir.Get()); });
    // Returning here closes the lock file as well, which gives back the record lock just taken.
    if (folderError == EWOULDBLOCK)
        return nullptr;
    // A failed folder lock is tolerated while the file lock is held; with neither, the error from
    // opening the file is reported.
    if (folderError != 0 && file.Get() < 0)
        throw CannotLock(folder, openError);
    const int folderFd = folderError == 0 ? dir.Release() : -1;
    return std::unique_ptr<FolderLock>(new FolderLock(file.Release(), folderFd));
}

FolderLock::~FolderLock() {
    if (folder_ >= 0)
        ::close(folder_);
    if (file_ >= 0)
        ::close(file_);
}

} // namespace platform
