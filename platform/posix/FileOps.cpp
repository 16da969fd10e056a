/*
 * Passes file operations straight to the system calls, leaving return values and errno as they
 * are, so code such as StagedFile can take a FileOps reference instead of calling the system
 * directly.
 */
#include "platform/FileOps.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

int FileOps::Open(const char* path, int flags, mode_t mode) {
    return ::open(path, flags, mode);
}

// May write fewer bytes than asked, or fail with EINTR; going on is left to the caller.
ssize_t FileOps::Write(int fd, const void* data, std::size_t size) {
    return ::write(fd, data, size);
}

int FileOps::Fsync(int fd) {
    return ::fsync(fd);
}

int FileOps::Close(int fd) {
    return ::close(fd);
}

int FileOps::Rename(const char* from, const char* to) {
    return ::rename(from, to);
}

int FileOps::Unlink(const char* path) {
    return ::unlink(path);
}

int FileOps::Ftruncate(int fd, off_t length) {
    return ::ftruncate(fd, length);
}

int FileOps::Fchmod(int fd, mode_t mode) {
    return ::fchmod(fd, mode);
}

ssize_t FileOps::Pread(int fd, void* data, std::size_t size, off_t offset) {
    return ::pread(fd, data, size, offset);
}

off_t FileOps::Lseek(int fd, off_t offset, int whence) {
    return ::lseek(fd, offset, whence);
}

FileOps& SystemFileOps() {
    static FileOps ops;
    return ops;
}

// A used-up disk quota counts as a full disk.
bool IsNoSpaceError(int error) {
    return error == ENOSPC || error == EDQUOT;
}

} // namespace platform
