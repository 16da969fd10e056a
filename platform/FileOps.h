#pragma once

#include <cstddef>
#include <fcntl.h>
#include <sys/types.h>

namespace platform {

// Open flags beyond those both C libraries share: a folder (opened to sync
// it), and a link itself rather than what it names. Windows has neither
// flag; its FileOps turns these bits into CreateFileW's.
#if defined(_WIN32)
inline constexpr int kOpenFolder = 0x10000000;
inline constexpr int kOpenLinkItself = 0x20000000;
inline constexpr int kOpenNotInherited = 0;
#else
inline constexpr int kOpenFolder = O_DIRECTORY;
inline constexpr int kOpenLinkItself = O_NOFOLLOW;
inline constexpr int kOpenNotInherited = O_CLOEXEC;
#endif

// The file system calls that changing the data files makes: create or open,
// write, sync, close, rename, unlink, the permission bits of a new file, and
// the reads, seek and cut of a file that is changed at its end. They all go
// through this one interface so that a test can make any single call fail. Each behaves as the
// POSIX call of the same name: it returns -1 and sets errno on failure.
class FileOps {
public:
    virtual ~FileOps() = default;

    virtual int Open(const char* path, int flags, mode_t mode);
    virtual ssize_t Write(int fd, const void* data, std::size_t size);
    virtual int Fsync(int fd);
    virtual int Close(int fd);
    virtual int Rename(const char* from, const char* to);
    virtual int Unlink(const char* path);
    virtual int Ftruncate(int fd, off_t length);
    virtual int Fchmod(int fd, mode_t mode);
    virtual ssize_t Pread(int fd, void* data, std::size_t size, off_t offset);
    virtual off_t Lseek(int fd, off_t offset, int whence);
};

// The real calls, shared by every store of the program; it holds no state.
FileOps& SystemFileOps();

// A write refused for want of room: a full disk or the user's quota.
bool IsNoSpaceError(int error);

} // namespace platform
