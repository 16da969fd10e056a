#pragma once

#include "platform/FileOps.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

// The real file system calls, except that the calls whose positions (counting
// from 1) are in failAt fail with error. Names() tells which call each was.
//
// Calls set to fail of which none came would leave a test of the failure
// passing without it: when that is found (at the next Reset, or when this
// goes) the test process ends with a message, whatever framework runs it.
// Only a fail-at-N loop may run past the last call, and says so by asking
// EndReached().
class FailingFileOps : public platform::FileOps {
public:
    std::set<int> failAt;
    int error = EIO;

    FailingFileOps() = default;
    FailingFileOps(const FailingFileOps&) = delete;
    FailingFileOps& operator=(const FailingFileOps&) = delete;
    ~FailingFileOps() override { ExpectSomeFailureInjected(); }

    int Calls() const { return static_cast<int>(names_.size()); }
    const std::vector<std::string>& Names() const { return names_; }
    // The calls failed on purpose since the last Reset.
    int Injected() const { return injected_; }

    void Reset(std::set<int> callsToFail, int errorToGive) {
        ExpectSomeFailureInjected();
        failAt = std::move(callsToFail);
        error = errorToGive;
        names_.clear();
        injected_ = 0;
        firstToFail_ = failAt.empty() ? 0 : *failAt.begin();
        endReached_ = false;
    }

    // Whether the run since the last Reset ended before its first call set to
    // fail, so that nothing failed: a fail-at-N loop has then failed each call
    // in turn and stops here.
    bool EndReached() {
        endReached_ = firstToFail_ > 0 && injected_ == 0 && Calls() < firstToFail_;
        return endReached_;
    }

    int Open(const char* path, int flags, mode_t mode) override {
        return Fails("open") ? -1 : platform::FileOps::Open(path, flags, mode);
    }
    ssize_t Write(int fd, const void* data, std::size_t size) override {
        return Fails("write") ? -1 : platform::FileOps::Write(fd, data, size);
    }
    int Fsync(int fd) override { return Fails("fsync") ? -1 : platform::FileOps::Fsync(fd); }
    int Close(int fd) override {
        // A failing close still releases the descriptor, as close(2) does.
        const int result = platform::FileOps::Close(fd);
        return Fails("close") ? -1 : result;
    }
    int Rename(const char* from, const char* to) override {
        return Fails("rename") ? -1 : platform::FileOps::Rename(from, to);
    }
    int Unlink(const char* path) override {
        return Fails("unlink") ? -1 : platform::FileOps::Unlink(path);
    }
    int Ftruncate(int fd, off_t length) override {
        return Fails("ftruncate") ? -1 : platform::FileOps::Ftruncate(fd, length);
    }
    int Fchmod(int fd, mode_t mode) override {
        return Fails("fchmod") ? -1 : platform::FileOps::Fchmod(fd, mode);
    }
    ssize_t Pread(int fd, void* data, std::size_t size, off_t offset) override {
        return Fails("pread") ? -1 : platform::FileOps::Pread(fd, data, size, offset);
    }
    off_t Lseek(int fd, off_t offset, int whence) override {
        return Fails("lseek") ? -1 : platform::FileOps::Lseek(fd, offset, whence);
    }

private:
    bool Fails(const char* name) {
        names_.push_back(name);
        if (firstToFail_ == 0 && !failAt.empty())
            firstToFail_ = *failAt.begin(); // set directly rather than by Reset
        if (failAt.count(Calls()) == 0)
            return false;
        ++injected_;
        errno = error;
        return true;
    }

    void ExpectSomeFailureInjected() const {
        if (firstToFail_ == 0 || injected_ > 0 || endReached_)
            return;
        std::fprintf(stderr,
                     "FailingFileOps: call %d was set to fail, but the run made only %d calls: "
                     "no failure was injected, so the test proved nothing\n",
                     firstToFail_, Calls());
        std::abort();
    }

    std::vector<std::string> names_;
    int injected_ = 0;
    int firstToFail_ = 0; // the first call set to fail, 0 for none
    bool endReached_ = false;
};
