#pragma once

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/mount.h>
#include <unistd.h>

// Whether opening `path` with `flags` is refused as on a read-only file system.
inline bool RefusesWrites(const std::string& path, int flags) {
    const int fd = ::open(path.c_str(), flags, 0644);
    if (fd < 0)
        return errno == EROFS;
    ::close(fd);
    if (flags & O_CREAT)
        ::unlink(path.c_str());
    return false;
}

// A tmpfs of its own, for real write failures (EROFS, ENOSPC) even as root,
// who passes every permission check. Unmounted when it goes.
class TmpfsMount {
public:
    // mountPoint ends in "/"; options as for mount(8), e.g. "size=64k".
    TmpfsMount(std::string mountPoint, const char* options) : path_(std::move(mountPoint)) {
        std::filesystem::create_directories(path_);
        mounted_ = ::mount("tmpfs", path_.c_str(), "tmpfs", 0, options) == 0;
        if (!mounted_)
            error_ = std::strerror(errno);
    }
    ~TmpfsMount() {
        if (mounted_)
            ::umount2(path_.c_str(), MNT_DETACH);
    }
    TmpfsMount(const TmpfsMount&) = delete;
    TmpfsMount& operator=(const TmpfsMount&) = delete;

    bool Mounted() const { return mounted_; }
    // Why mounting failed, for the skip message.
    const std::string& Error() const { return error_; }
    const std::string& Path() const { return path_; }

    // Whether the file system is read-only now: a file can no longer be made.
    bool RemountReadOnly() const {
        return ::mount("tmpfs", path_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0 &&
               RefusesWrites(path_ + "probe", O_WRONLY | O_CREAT | O_EXCL);
    }

    // Takes every free block but keepFree bytes (whole 4 KiB pages) with a
    // filler file; returns false when the file system did not fill, so that a
    // write of more than keepFree would not fail.
    bool Fill(off_t keepFree) const {
        const std::string filler = path_ + "filler";
        const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0)
            return false;
        const std::string block(4096, 'f');
        off_t size = 0;
        ssize_t written;
        while ((written = ::write(fd, block.data(), block.size())) > 0)
            size += written;
        const bool full = errno == ENOSPC;
        const bool freed = ::ftruncate(fd, size > keepFree ? size - keepFree : 0) == 0;
        ::close(fd);
        return full && freed;
    }

private:
    std::string path_;
    bool mounted_ = false;
    std::string error_;
};

// A file made read-only in place by a read-only bind mount of itself, even for
// root. Unmounted when it goes.
class ReadOnlyFile {
public:
    explicit ReadOnlyFile(std::string path) : path_(std::move(path)) {
        mounted_ = ::mount(path_.c_str(), path_.c_str(), nullptr, MS_BIND, nullptr) == 0;
        if (!mounted_) {
            error_ = std::strerror(errno);
            return;
        }
        if (::mount(nullptr, path_.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) !=
            0) {
            error_ = std::strerror(errno);
            Release();
            return;
        }
        if (!RefusesWrites(path_, O_WRONLY)) {
            // Not a skip: a test of the refusal would pass without one.
            std::fprintf(stderr, "ReadOnlyFile: %s still opens for writing\n", path_.c_str());
            std::abort();
        }
    }
    ~ReadOnlyFile() { Release(); }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    bool Mounted() const { return mounted_; }
    const std::string& Error() const { return error_; }
    // Makes the file writable again.
    void Release() {
        if (mounted_)
            ::umount2(path_.c_str(), MNT_DETACH);
        mounted_ = false;
    }

private:
    std::string path_;
    bool mounted_ = false;
    std::string error_;
};
