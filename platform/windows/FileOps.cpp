#include "platform/FileOps.h"

#include "platform/windows/SystemError.h"
#include "platform/windows/WidePath.h"

#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

// Each call keeps the POSIX contract the callers rely on (-1 and errno on
// failure) over the wide Win32 calls; a descriptor is the C library's, over
// the handle CreateFileW opened.
namespace platform {

namespace {

DWORD AccessOf(int flags) {
    switch (flags & (O_RDONLY | O_WRONLY | O_RDWR)) {
    case O_WRONLY:
        return GENERIC_WRITE;
    case O_RDWR:
        return GENERIC_READ | GENERIC_WRITE;
    default:
        return GENERIC_READ;
    }
}

DWORD DispositionOf(int flags) {
    if ((flags & O_CREAT) && (flags & O_EXCL))
        return CREATE_NEW;
    if ((flags & O_CREAT) && (flags & O_TRUNC))
        return CREATE_ALWAYS;
    if (flags & O_CREAT)
        return OPEN_ALWAYS;
    return (flags & O_TRUNC) ? TRUNCATE_EXISTING : OPEN_EXISTING;
}

HANDLE HandleOf(int fd) {
    return reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
}

} // namespace

int FileOps::Open(const char* path, int flags, mode_t mode) {
    const std::wstring wide = WideText(path);
    // Others may read, write, rename and delete while the program holds a
    // file, as on Linux: a held file can still be replaced by a rename.
    const DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    DWORD attributes = (mode & 0200) ? FILE_ATTRIBUTE_NORMAL : FILE_ATTRIBUTE_READONLY;
    if (flags & kOpenFolder)
        attributes |= FILE_FLAG_BACKUP_SEMANTICS;
    if (flags & kOpenLinkItself)
        attributes |= FILE_FLAG_OPEN_REPARSE_POINT;
    HANDLE handle = INVALID_HANDLE_VALUE;
    const bool opened = RetryWhileShared([&] {
        handle = ::CreateFileW(wide.c_str(), AccessOf(flags), share, nullptr, DispositionOf(flags),
                               attributes, nullptr);
        return handle != INVALID_HANDLE_VALUE;
    });
    if (!opened)
        return FailWithLastError(-1);
    const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), O_BINARY);
    if (fd < 0)
        ::CloseHandle(handle);
    return fd;
}

ssize_t FileOps::Write(int fd, const void* data, std::size_t size) {
    DWORD written = 0;
    if (!::WriteFile(HandleOf(fd), data, static_cast<DWORD>(size), &written, nullptr))
        return FailWithLastError(-1);
    return static_cast<ssize_t>(written);
}

int FileOps::Fsync(int fd) {
    return ::FlushFileBuffers(HandleOf(fd)) ? 0 : FailWithLastError(-1);
}

int FileOps::Close(int fd) {
    return ::_close(fd);
}

int FileOps::Rename(const char* from, const char* to) {
    const std::wstring wideFrom = WideText(from), wideTo = WideText(to);
    // Replaces the target in one step, and returns only once the change is
    // on the disk.
    const bool moved = RetryWhileShared([&] {
        return ::MoveFileExW(wideFrom.c_str(), wideTo.c_str(),
                             MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    });
    return moved ? 0 : FailWithLastError(-1);
}

int FileOps::Unlink(const char* path) {
    const std::wstring wide = WideText(path);
    const bool deleted = RetryWhileShared([&] { return ::DeleteFileW(wide.c_str()) != 0; });
    return deleted ? 0 : FailWithLastError(-1);
}

int FileOps::Ftruncate(int fd, off_t length) {
    FILE_END_OF_FILE_INFO end{};
    end.EndOfFile.QuadPart = length;
    return ::SetFileInformationByHandle(HandleOf(fd), FileEndOfFileInfo, &end, sizeof end)
               ? 0
               : FailWithLastError(-1);
}

// Windows keeps no permission bits; a file's access is its folder's.
int FileOps::Fchmod(int, mode_t) {
    return 0;
}

ssize_t FileOps::Pread(int fd, void* data, std::size_t size, off_t offset) {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(static_cast<std::uint64_t>(offset) & 0xFFFFFFFFu);
    at.OffsetHigh = static_cast<DWORD>(static_cast<std::uint64_t>(offset) >> 32);
    DWORD got = 0;
    if (!::ReadFile(HandleOf(fd), data, static_cast<DWORD>(size), &got, &at))
        return ::GetLastError() == ERROR_HANDLE_EOF ? 0 : FailWithLastError(-1);
    return static_cast<ssize_t>(got);
}

off_t FileOps::Lseek(int fd, off_t offset, int whence) {
    return ::_lseeki64(fd, offset, whence);
}

FileOps& SystemFileOps() {
    static FileOps ops;
    return ops;
}

// ErrnoOf gives ENOSPC for a full disk and for a full quota alike.
bool IsNoSpaceError(int error) {
    return error == ENOSPC;
}

} // namespace platform
