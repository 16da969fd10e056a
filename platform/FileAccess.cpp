#include "platform/FileAccess.h"

#include "platform/Exceptions.h"
#include "platform/FileOps.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

EFOpenError OpenError(const std::string& path) {
    return EFOpenError("ファイル " + path + " は開けません");
}

EFCreateError CreateError(const std::string& path, int error = errno) {
    return EFCreateError("ファイル " + path + " を作成できません", error);
}

EWriteError WriteError(int error = errno) {
    return EWriteError("ストリームへの書き込みエラー", error);
}

class FileDescriptor {
public:
    FileDescriptor(FileOps& ops, int fd) : ops_(ops), fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0)
            ops_.Close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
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

// The temporary file of one save; it is unlinked unless the rename took it.
class TempFile {
public:
    TempFile(FileOps& ops, std::string name, int fd)
        : ops_(ops), name_(std::move(name)), fd_(ops, fd) {}
    ~TempFile() {
        if (!renamed_)
            ops_.Unlink(name_.c_str());
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    const std::string& name() const { return name_; }
    FileDescriptor& fd() { return fd_; }
    void MarkRenamed() { renamed_ = true; }

private:
    FileOps& ops_;
    std::string name_;
    FileDescriptor fd_;
    bool renamed_ = false;
};

// Saving through a symbolic link replaces the file it names, not the link.
std::string FollowLink(const std::string& path) {
    return LinkTarget(path).value_or(path);
}

// O_EXCL with mode 0666 lets the umask (and a default ACL) shape a new file as
// it would shape any other newly created file.
std::unique_ptr<TempFile> CreateTemp(FileOps& ops, const std::string& dir, const std::string& base,
                                     const std::string& path) {
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = dir + TemporaryFilePrefix(base) + std::to_string(::getpid()) +
                                 "-" + std::to_string(random());
        const int fd =
            ops.Open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0)
            return std::make_unique<TempFile>(ops, name, fd);
        if (errno != EEXIST)
            break;
    }
    throw CreateError(path);
}

void WriteAll(FileOps& ops, int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ops.Write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            throw WriteError();
        bytes.remove_prefix(static_cast<size_t>(written));
    }
}

// A new file at path by its own name; see PlaceFileAtomically.
void PlaceFile(const std::string& path, std::string_view bytes, FileOps& ops,
               std::optional<mode_t> permissions) {
    const std::string dir = DirectoryOf(path);
    auto temp = CreateTemp(ops, dir, path.substr(dir.size()), path);
    if (permissions && ::fchmod(temp->fd().get(), *permissions) != 0)
        throw CreateError(path);
    WriteAll(ops, temp->fd().get(), bytes);
    if (ops.Fsync(temp->fd().get()) != 0 || !temp->fd().Close())
        throw WriteError();
    if (ops.Rename(temp->name().c_str(), path.c_str()) != 0)
        throw CreateError(path);
    temp->MarkRenamed();
    SyncDirectory(dir, ops);
}

} // namespace

std::optional<std::string> ReadFileBytes(const std::string& path) {
    if (path.empty())
        return std::nullopt;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return std::nullopt;
        throw OpenError(path);
    }
    if (S_ISDIR(st.st_mode))
        return std::nullopt;
    // A pipe or device is no data file; opening a pipe would even block.
    if (!S_ISREG(st.st_mode))
        throw OpenError(path);
    FileDescriptor fd(SystemFileOps(), ::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0)
        throw OpenError(path);
    // One read of the size the file has; the byte more tells a file that grew
    // in the meantime, which is then read on to its end.
    std::string bytes(static_cast<size_t>(st.st_size) + 1, '\0');
    size_t filled = 0;
    for (;;) {
        if (filled == bytes.size())
            bytes.resize(bytes.size() * 2);
        const ssize_t got = ::read(fd.get(), bytes.data() + filled, bytes.size() - filled);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw OpenError(path);
        if (got == 0)
            break;
        filled += static_cast<size_t>(got);
    }
    bytes.resize(filled);
    return bytes;
}

std::optional<std::string> LinkTarget(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return std::nullopt;
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) == nullptr)
        return std::nullopt;
    return std::string(resolved);
}

std::string DirectoryOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "./" : path.substr(0, slash + 1);
}

std::string TemporaryFilePrefix(const std::string& base) {
    return "." + base + ".tmp-";
}

void SyncDirectory(const std::string& dir, FileOps& ops) {
    FileDescriptor fd(ops, ops.Open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0));
    if (fd.get() < 0)
        throw WriteError();
    // EINVAL: the file system does not sync directories.
    if (ops.Fsync(fd.get()) != 0 && errno != EINVAL)
        throw WriteError();
    if (!fd.Close())
        throw WriteError();
}

void ReplaceFileAtomically(const std::string& path, std::string_view bytes, FileOps& ops) {
    bool replaced = false;
    ReplaceFileAtomically(path, bytes, ops, replaced);
}

void ReplaceFileAtomically(const std::string& path, std::string_view bytes, FileOps& ops,
                           bool& replaced) {
    replaced = false;
    const std::string target = FollowLink(path);
    const std::string dir = DirectoryOf(target);
    const std::string base = target.substr(target.rfind('/') + 1);
    if (base.empty())
        throw CreateError(path);

    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (!exists && errno != ENOENT)
        throw CreateError(path);
    if (exists) {
        // A rename would replace a read-only file or even a device without
        // asking, and root passes every access check, so the mode bits are
        // tested as well as this user's access.
        if (!S_ISREG(old.st_mode) || (old.st_mode & 0222) == 0)
            throw CreateError(path, EACCES);
        if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
            throw CreateError(path);
    }

    // The same rule for the directory the temporary file goes into.
    struct stat folder {};
    if (::stat(dir.c_str(), &folder) != 0)
        throw CreateError(path);
    if (!S_ISDIR(folder.st_mode) || (folder.st_mode & 0222) == 0)
        throw CreateError(path, EACCES);
    if (::faccessat(AT_FDCWD, dir.c_str(), W_OK, AT_EACCESS) != 0)
        throw CreateError(path);

    auto temp = CreateTemp(ops, dir, base, path);
    const int fd = temp->fd().get();
    if (exists) {
        // Owner first: a change of owner may clear set-id bits of the mode.
        // Only root may give a file away; for anyone else it stays theirs.
        if (old.st_uid != ::geteuid() || old.st_gid != ::getegid())
            (void)::fchown(fd, old.st_uid, old.st_gid);
        if (::fchmod(fd, old.st_mode & 07777) != 0)
            throw CreateError(path);
    }
    WriteAll(ops, fd, bytes);
    if (ops.Fsync(fd) != 0 || !temp->fd().Close())
        throw WriteError();
    if (ops.Rename(temp->name().c_str(), target.c_str()) != 0)
        throw CreateError(path);
    temp->MarkRenamed();
    replaced = true;
    SyncDirectory(dir, ops);
}

void PlaceFileAtomically(const std::string& path, std::string_view bytes, FileOps& ops) {
    PlaceFile(path, bytes, ops, std::nullopt);
}

void PlaceFileAtomically(const std::string& path, std::string_view bytes, FileOps& ops,
                         mode_t permissions) {
    PlaceFile(path, bytes, ops, permissions);
}

void RemoveFileDurably(const std::string& path, FileOps& ops) {
    if (ops.Unlink(path.c_str()) != 0 && errno != ENOENT)
        throw EWriteError("ファイル " + path + " を削除できません", errno);
    SyncDirectory(DirectoryOf(path), ops);
}
