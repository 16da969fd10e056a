#include "platform/FolderLock.h"

#include "platform/Exceptions.h"
#include "platform/FileOps.h"
#include "platform/windows/SystemError.h"

#include <cerrno>
#include <cstring>
#include <io.h>
#include <windows.h>

namespace platform {

namespace {

OsError CannotLock(const std::string& folder, int error) {
    return OsError("フォルダー " + folder + " をロックできません（" + std::strerror(error) + "）",
                   error);
}

// A byte-range lock on the whole file, as Windows takes it: exclusive, and
// refused at once while another handle holds it. Windows drops it when the
// handle is closed or the process ends in any way.
int LockWholeFile(int fd) {
    OVERLAPPED whole{};
    const HANDLE handle = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
    return ::LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD,
                        MAXDWORD, &whole)
               ? 0
               : FailWithLastError(-1);
}

bool HeldByAnother(int error) {
    return error == EBUSY;
}

} // namespace

// Windows locks no folder; both calls lock the lock file.
int LockCalls::LockExclusive(int fd) {
    return LockWholeFile(fd);
}

int LockCalls::LockRecord(int fd) {
    return LockWholeFile(fd);
}

LockCalls& SystemLockCalls() {
    static LockCalls calls;
    return calls;
}

std::unique_ptr<FolderLock> FolderLock::TryAcquire(const std::string& folder, LockCalls& calls) {
    const std::string path = folder + kFolderLockFile;
    const int file = SystemFileOps().Open(path.c_str(), O_RDWR | O_CREAT, 0666);
    if (file < 0) {
        // A write-protected medium, where nobody can write, needs no lock. A
        // folder this user may not create in may still hold files others
        // write: that is refused, not run unlocked.
        if (errno == EROFS)
            return std::unique_ptr<FolderLock>(new FolderLock(-1, -1));
        throw CannotLock(folder, errno);
    }
    if (calls.LockRecord(file) != 0) {
        const int error = errno;
        ::_close(file);
        if (HeldByAnother(error))
            return nullptr;
        throw CannotLock(folder, error);
    }
    return std::unique_ptr<FolderLock>(new FolderLock(file, -1));
}

FolderLock::~FolderLock() {
    if (file_ >= 0)
        ::_close(file_);
}

} // namespace platform
