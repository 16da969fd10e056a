#include "platform/FolderLock.h"

#include "platform/Exceptions.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

bool HeldByAnother(int error) {
    return error == EWOULDBLOCK || error == EAGAIN || error == EACCES;
}

EOSError CannotLock(const std::string& folder, int error) {
    return EOSError("フォルダー " + folder + " をロックできません（" + std::strerror(error) + "）",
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

} // namespace

int LockCalls::LockExclusive(int fd) {
    return ::flock(fd, LOCK_EX | LOCK_NB);
}

int LockCalls::LockRecord(int fd) {
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    return ::fcntl(fd, F_SETLK, &whole);
}

LockCalls& SystemLockCalls() {
    static LockCalls calls;
    return calls;
}

std::unique_ptr<FolderLock> FolderLock::TryAcquire(const std::string& folder, LockCalls& calls) {
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        throw EOSError("フォルダー " + folder + " は開けません（" + std::strerror(errno) + "）",
                       errno);
    const int folderError = Locked([&] { return calls.LockExclusive(dir); });
    if (folderError == 0)
        return std::unique_ptr<FolderLock>(new FolderLock(dir));
    ::close(dir);
    if (folderError == EWOULDBLOCK)
        return nullptr;

    const std::string path = folder + kFolderLockFile;
    const int file = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (file < 0)
        throw CannotLock(folder, errno);
    const int fileError = Locked([&] { return calls.LockRecord(file); });
    if (fileError == 0)
        return std::unique_ptr<FolderLock>(new FolderLock(file));
    ::close(file);
    if (HeldByAnother(fileError))
        return nullptr;
    throw CannotLock(folder, fileError);
}

FolderLock::~FolderLock() {
    ::close(fd_);
}
