#pragma once

#include "platform/FileOps.h"

#include <cerrno>
#include <set>
#include <string>
#include <vector>

// The real file system calls, except that the calls whose positions (counting
// from 1) are in FailAt fail with Error. Names() tells which call each was.
class FailingFileOps : public FileOps {
public:
    std::set<int> FailAt;
    int Error = EIO;

    int Calls() const { return static_cast<int>(names_.size()); }
    const std::vector<std::string>& Names() const { return names_; }
    void Reset(std::set<int> failAt, int error) {
        FailAt = std::move(failAt);
        Error = error;
        names_.clear();
    }

    int Open(const char* path, int flags, mode_t mode) override {
        return Fails("open") ? -1 : FileOps::Open(path, flags, mode);
    }
    ssize_t Write(int fd, const void* data, std::size_t size) override {
        return Fails("write") ? -1 : FileOps::Write(fd, data, size);
    }
    int Fsync(int fd) override { return Fails("fsync") ? -1 : FileOps::Fsync(fd); }
    int Close(int fd) override {
        // A failing close still releases the descriptor, as close(2) does.
        const int result = FileOps::Close(fd);
        return Fails("close") ? -1 : result;
    }
    int Rename(const char* from, const char* to) override {
        return Fails("rename") ? -1 : FileOps::Rename(from, to);
    }
    int Unlink(const char* path) override { return Fails("unlink") ? -1 : FileOps::Unlink(path); }
    int Ftruncate(int fd, off_t length) override {
        return Fails("ftruncate") ? -1 : FileOps::Ftruncate(fd, length);
    }

private:
    bool Fails(const char* name) {
        names_.push_back(name);
        if (FailAt.count(Calls()) == 0)
            return false;
        errno = Error;
        return true;
    }

    std::vector<std::string> names_;
};
