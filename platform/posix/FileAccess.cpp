#include "platform/FileAccess.h"

#include "platform/Exceptions.h"
#include "platform/FileOps.h"
#include "platform/Hashing.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <random>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace platform {

namespace {

FileOpenError OpenError(const std::string& path) {
    return FileOpenError("ファイル " + path + " は開けません");
}

FileCreateError CreateError(const std::string& path, int error = errno) {
    return FileCreateError("ファイル " + path + " を作成できません", error);
}

FileWriteError WriteError(int error = errno) {
    return FileWriteError("ストリームへの書き込みエラー", error);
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

// Saving through a symbolic link replaces the file it names, not the link.
std::string FollowLink(const std::string& path) {
    return LinkTarget(path).value_or(path);
}

// Creates the temporary file of a save of `base` in dir; its descriptor.
// O_EXCL with mode 0666 lets the umask (and a default ACL) shape a new file as
// it would shape any other newly created file.
int CreateTemp(FileOps& ops, const std::string& dir, const std::string& base,
               const std::string& path, std::string& name) {
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = dir + TemporaryFilePrefix(base) + std::to_string(::getpid()) + "-" +
               std::to_string(random());
        const int fd =
            ops.Open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0)
            return fd;
        if (errno != EEXIST)
            break;
    }
    throw CreateError(path);
}

// A save over an existing file may replace only a writable regular file, in
// a writable folder. A rename would replace a read-only file or even a device
// without asking, and root passes every access check, so the mode bits are
// tested as well as this user's access. The target's mode, or nullopt when
// there is none yet.
std::optional<struct stat> CheckReplaceable(const std::string& target, const std::string& dir,
                                            const std::string& path) {
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (!exists && errno != ENOENT)
        throw CreateError(path);
    if (exists)
        CheckWritableFile(target, old, path);
    struct stat folder {};
    if (::stat(dir.c_str(), &folder) != 0)
        throw CreateError(path);
    if (!S_ISDIR(folder.st_mode) || (folder.st_mode & 0222) == 0)
        throw CreateError(path, EACCES);
    if (::faccessat(AT_FDCWD, dir.c_str(), W_OK, AT_EACCESS) != 0)
        throw CreateError(path);
    if (!exists)
        return std::nullopt;
    return old;
}

// File systems whose inode numbers are made up anew at every mount.
bool KeepsInodeNumbers(const struct statfs& fs) {
    constexpr long kMsdos = 0x4d44, kExfat = 0x2011BAB0, kFuse = 0x65735546;
    return fs.f_type != kMsdos && fs.f_type != kExfat && fs.f_type != kFuse;
}

// The inode number and, where the file system keeps it, the birth time.
std::uint64_t IdentityOf(const struct statx& st) {
    std::uint64_t parts[3] = {st.stx_ino, 0, 0};
    if (st.stx_mask & STATX_BTIME) {
        parts[1] = static_cast<std::uint64_t>(st.stx_btime.tv_sec);
        parts[2] = st.stx_btime.tv_nsec;
    }
    const std::uint64_t identity =
        HashPart(std::string_view(reinterpret_cast<const char*>(parts), sizeof parts));
    return identity == 0 ? 1 : identity;
}

bool KeepsInodeNumbers(int fd) {
    struct statfs fs {};
    return ::fstatfs(fd, &fs) == 0 && KeepsInodeNumbers(fs);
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
    if (fd.Get() < 0 || ::fstat(fd.Get(), &st) != 0)
        throw OpenError(path);
    // One read of the size the file has; the byte more tells a file that grew
    // in the meantime, which is then read on to its end.
    std::string bytes(static_cast<size_t>(st.st_size) + 1, '\0');
    size_t filled = 0;
    for (;;) {
        if (filled == bytes.size())
            bytes.resize(bytes.size() * 2);
        const ssize_t got = ::read(fd.Get(), bytes.data() + filled, bytes.size() - filled);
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

std::optional<std::string> RealPath(const std::string& path) {
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) == nullptr)
        return std::nullopt;
    return std::string(resolved);
}

std::optional<std::string> LinkTarget(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return std::nullopt;
    return RealPath(path);
}

void CheckWritableFile(const std::string& path, const struct stat& file,
                       const std::string& shownPath) {
    if (!S_ISREG(file.st_mode) || (file.st_mode & 0222) == 0)
        throw CreateError(shownPath, EACCES);
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0)
        throw CreateError(shownPath);
}

FileNaming NamingOf(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return FileNaming::Missing;
    if (S_ISLNK(st.st_mode))
        return ::stat(path.c_str(), &st) == 0 ? FileNaming::SymbolicLink : FileNaming::DanglingLink;
    return S_ISREG(st.st_mode) && st.st_nlink > 1 ? FileNaming::HardLinked : FileNaming::OwnName;
}

bool SameFile(const std::string& a, const std::string& b) {
    struct stat first {
    }, second{};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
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
    if (fd.Get() < 0)
        throw WriteError();
    // EINVAL: the file system does not sync directories.
    if (ops.Fsync(fd.Get()) != 0 && errno != EINVAL)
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
    StagedFile file(path, StagedFile::Target::FollowLink, ops);
    file.Write(bytes);
    file.Place(replaced);
}

void PlaceFileAtomically(const std::string& path, std::string_view bytes, FileOps& ops) {
    StagedFile file(path, StagedFile::Target::OwnName, ops);
    file.Write(bytes);
    bool replaced = false;
    file.Place(replaced);
}

void PlaceFileAtomically(const std::string& path, std::string_view bytes, FileOps& ops,
                         mode_t permissions) {
    StagedFile file(path, StagedFile::Target::OwnName, ops);
    file.SetPermissions(permissions);
    file.Write(bytes);
    bool replaced = false;
    file.Place(replaced);
}

StagedFile::StagedFile(const std::string& path, Target target, FileOps& ops)
    : ops_(ops), path_(path), target_(target == Target::FollowLink ? FollowLink(path) : path) {
    const std::string dir = DirectoryOf(target_);
    const std::string base = target_.substr(dir.size());
    if (base.empty())
        throw CreateError(path);
    const std::optional<struct stat> old =
        target == Target::FollowLink ? CheckReplaceable(target_, dir, path) : std::nullopt;
    fd_ = CreateTemp(ops, dir, base, path, temporary_);
    struct stat own {};
    if (::fstat(fd_, &own) != 0) {
        ops_.Close(fd_);
        ops_.Unlink(temporary_.c_str());
        throw CreateError(path);
    }
    device_ = own.st_dev;
    inode_ = own.st_ino;
    holdFd_ = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
    lastingIdentity_ = LastingIdentity(fd_);
    if (old) {
        // Owner first: a change of owner may clear set-id bits of the mode.
        // Only root may give a file away; for anyone else it stays theirs.
        if (old->st_uid != ::geteuid() || old->st_gid != ::getegid())
            (void)::fchown(fd_, old->st_uid, old->st_gid);
        if (ops_.Fchmod(fd_, old->st_mode & 07777) != 0) {
            ops_.Close(fd_);
            ops_.Unlink(temporary_.c_str());
            throw CreateError(path);
        }
    }
}

StagedFile::~StagedFile() {
    if (fd_ >= 0)
        ops_.Close(fd_);
    if (holdFd_ >= 0)
        ::close(holdFd_);
    if (!placed_)
        ops_.Unlink(temporary_.c_str());
}

void StagedFile::SetPermissions(mode_t permissions) {
    if (ops_.Fchmod(fd_, permissions) != 0)
        throw CreateError(path_);
}

void StagedFile::Write(std::string_view bytes) {
    WriteAll(ops_, fd_, bytes);
    if (ops_.Fsync(fd_) != 0)
        throw WriteError();
    // Closed now so that a failing close (a delayed write error) is seen.
    const int fd = fd_;
    fd_ = -1;
    if (ops_.Close(fd) != 0)
        throw WriteError();
}

bool StagedFile::IsAt(const std::string& path) const {
    struct stat now {};
    return ::lstat(path.c_str(), &now) == 0 && S_ISREG(now.st_mode) &&
           std::uint64_t(now.st_dev) == device_ && std::uint64_t(now.st_ino) == inode_;
}

bool StagedFile::StillInPlace() const {
    return placed_ && IsAt(target_);
}

void StagedFile::Place(bool& replaced) {
    replaced = false;
    if (!IsAt(temporary_))
        throw CreateError(path_, ENOENT);
    if (ops_.Rename(temporary_.c_str(), target_.c_str()) != 0)
        throw CreateError(path_);
    placed_ = true;
    replaced = true;
    SyncDirectory(DirectoryOf(target_), ops_);
}

std::uint64_t LastingIdentity(int fd) {
    struct statx st {};
    if (::statx(fd, "", AT_EMPTY_PATH, STATX_INO | STATX_BTIME, &st) != 0 || !KeepsInodeNumbers(fd))
        return 0;
    return IdentityOf(st);
}

std::uint64_t LastingIdentityOf(const std::string& path) {
    struct statx st {};
    struct statfs fs {};
    if (::statx(AT_FDCWD, path.c_str(), 0, STATX_INO | STATX_BTIME, &st) != 0 ||
        ::statfs(path.c_str(), &fs) != 0 || !KeepsInodeNumbers(fs))
        return 0;
    return IdentityOf(st);
}

void RemoveFileDurably(const std::string& path, FileOps& ops) {
    if (ops.Unlink(path.c_str()) != 0 && errno != ENOENT)
        throw FileWriteError("ファイル " + path + " を削除できません", errno);
    SyncDirectory(DirectoryOf(path), ops);
}

FileEnd::FileEnd(const std::string& path, FileOps& ops)
    : ops_(ops), path_(path), target_(FollowLink(path)) {
    CheckReplaceable(target_, DirectoryOf(target_), path);
    fd_ = ops_.Open(target_.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC, 0);
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int error = fd_ < 0 ? errno : EACCES;
        if (fd_ >= 0)
            ops_.Close(fd_);
        throw CreateError(path, error);
    }
    length_ = static_cast<std::uint64_t>(st.st_size);
    lastingIdentity_ = LastingIdentity(fd_);
}

FileEnd::~FileEnd() {
    ops_.Close(fd_);
}

std::uint64_t FileEnd::CurrentLength() const {
    struct stat st {};
    if (::fstat(fd_, &st) != 0)
        throw OpenError(path_);
    return static_cast<std::uint64_t>(st.st_size);
}

std::string FileEnd::ReadLast(std::uint64_t count) const {
    const std::uint64_t start = count < length_ ? length_ - count : 0;
    return ReadBetween(start, length_);
}

std::string FileEnd::ReadFrom(std::uint64_t offset) const {
    const std::uint64_t end = CurrentLength();
    return ReadBetween(std::min(offset, end), end);
}

std::string FileEnd::ReadBetween(std::uint64_t start, std::uint64_t end) const {
    std::string bytes(static_cast<size_t>(end - start), '\0');
    size_t filled = 0;
    while (filled < bytes.size()) {
        const ssize_t got = ops_.Pread(fd_, bytes.data() + filled, bytes.size() - filled,
                                       static_cast<off_t>(start + filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            throw OpenError(path_);
        filled += static_cast<size_t>(got);
    }
    return bytes;
}

void FileEnd::Replace(std::uint64_t length, std::string_view tail) {
    struct stat st {};
    if (::fstat(fd_, &st) != 0)
        throw WriteError();
    // An append finds the file at its length already: no cut to make.
    if (static_cast<std::uint64_t>(st.st_size) != length &&
        ops_.Ftruncate(fd_, static_cast<off_t>(length)) != 0)
        throw WriteError();
    if (ops_.Lseek(fd_, static_cast<off_t>(length), SEEK_SET) < 0)
        throw WriteError();
    WriteAll(ops_, fd_, tail);
    if (ops_.Fsync(fd_) != 0)
        throw WriteError();
}

void FileEnd::CheckAsOpened() const {
    if (!StillInPlace() || CurrentLength() != length_)
        throw FileChangedError("ファイル " + path_ +
                               " が、この操作の間に別のプログラムに変更されました。そのプログラ"
                               "ムを閉じてから、もう一度操作してください。");
}

bool FileEnd::StillInPlace() const {
    struct stat now {
    }, own{};
    return ::lstat(target_.c_str(), &now) == 0 && ::fstat(fd_, &own) == 0 &&
           now.st_dev == own.st_dev && now.st_ino == own.st_ino;
}

void ReplaceFileEnd(const std::string& path, std::uint64_t length, std::string_view tail,
                    FileOps& ops) {
    FileEnd file(path, ops);
    file.Replace(length, tail);
}

} // namespace platform
