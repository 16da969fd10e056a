/*
 * Translates Win32 error codes into the errno values that callers test, and singles out the two
 * codes that mean a file is held elsewhere.
 */
#include "platform/windows/SystemError.h"

#include <cerrno>

namespace platform {

namespace {

// A full quota on an NTFS volume; mingw-w64's headers lack its name.
constexpr DWORD kErrorDiskQuotaExceeded = 1295;

} // namespace

int ErrnoOf(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
        return ENOENT;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_ACCESS_DENIED:
        return EACCES;
    // FolderLock::TryAcquire reads EBUSY from a lock call as a lock held by another and returns
    // null; other errnos make it throw.
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return EBUSY;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
    case kErrorDiskQuotaExceeded:
        return ENOSPC;
    case ERROR_WRITE_PROTECT:
        return EROFS;
    case ERROR_INVALID_HANDLE:
        return EBADF;
    case ERROR_INVALID_PARAMETER:
    case ERROR_NEGATIVE_SEEK:
        return EINVAL;
    default:
        // Unlisted codes, 0 included, become EIO, so the result is never 0.
        return EIO;
    }
}

bool IsSharingViolation(DWORD error) {
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
}

} // namespace platform
