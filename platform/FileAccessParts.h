#pragma once

// What the file services of both systems share; platform's own files alone
// include this.

#include "platform/Exceptions.h"
#include "platform/FileOps.h"

#include <cerrno>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

FileOpenError OpenError(const std::string& path);
FileCreateError CreateError(const std::string& path, int error = errno);
FileWriteError WriteError(int error = errno);

class FileDescriptor {
public:
    FileDescriptor(FileOps& ops, int fd) : ops_(ops), fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0)
            ops_.Close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return fd_; }
    // Closes now so that a failing close (delayed write error) is seen.
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return ops_.Close(fd) == 0;
    }

private:
    FileOps& ops_;
    int fd_;
};

// Writes all of `bytes` at the descriptor's position; throws WriteError.
void WriteAll(FileOps& ops, int fd, std::string_view bytes);

// Saving through a symbolic link replaces the file it names, not the link.
std::string FollowLink(const std::string& path);

// Creates the temporary file of a save of `base` in dir; its descriptor.
int CreateTemp(FileOps& ops, const std::string& dir, const std::string& base,
               const std::string& path, std::string& name);

// Each system's own: this process's number, and an open file's length.
int CurrentProcessId();
std::optional<std::uint64_t> OpenFileLength(int fd);

} // namespace platform
