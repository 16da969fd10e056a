/*
 * Reads, examines and replaces files through POSIX calls. StagedFile prepares a save as a
 * temporary file in the target's folder, copying owner and mode from the file it is to replace,
 * and its destructor removes the temporary unless it was placed. FileEnd instead opens the
 * existing file and remembers its length. Both recognise their file later by device and inode, and
 * record a hashed identity meant to outlast the open descriptor, with 0 for none.
 */
#include "platform/FileAccess.h"

#include "platform/FileAccessParts.h"
#include "platform/Hashing.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace platform {

namespace {

// A save over an existing file may replace only a writable regular file, in
// a writable folder. A rename would replace a read-only file or even a device
// without asking, and root passes every access check, so the mode bits are
// tested as well as this user's access. The target's mode, or nullopt when
// there is none yet.
std::optional<struct stat> CheckReplaceable(const std::string& target, const std::string& dir,
                                            const std::string& path) {
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    // Only ENOENT means a new file; after any other failure it is unknown what a save would
    // replace.
    if (!exists && errno != ENOENT)
        throw CreateError(path);
    if (exists)
        CheckWritableFile(target, old, path);
    struct stat folder {};
    if (::stat(dir.c_str(), &folder) != 0)
        throw CreateError(path);
    // Some write bit must be set, even for root: a folder of mode 0555 is refused here although
    // root would pass the access check below.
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
    // True for file systems that are not on this list, unknown ones included.
    return fs.f_type != kMsdos && fs.f_type != kExfat && fs.f_type != kFuse;
}

// The inode number and, where the file system keeps it, the birth time.
std::uint64_t IdentityOf(const struct statx& st) {
    // Without a birth time the last two parts stay 0, so the hash input has the same length and no
    // stray bytes either way.
    std::uint64_t parts[3] = {st.stx_ino, 0, 0};
    if (st.stx_mask & STATX_BTIME) {
        parts[1] = static_cast<std::uint64_t>(st.stx_btime.tv_sec);
        parts[2] = st.stx_btime.tv_nsec;
    }
    const std::uint64_t identity =
        HashPart(std::string_view(reinterpret_cast<const char*>(parts), sizeof parts));
    // 0 is kept for "no identity", so a hash that happens to be 0 is moved to 1.
    return identity == 0 ? 1 : identity;
}

bool KeepsInodeNumbers(int fd) {
    struct statfs fs {};
    return ::fstatfs(fd, &fs) == 0 && KeepsInodeNumbers(fs);
}

} // namespace

// An empty path, a missing file and a folder all give nullopt; other failures throw, so that an
// unreadable file is not mistaken for an absent one.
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
    // The size is taken again from the descriptor, because the path may have come to name another
    // file since the first stat.
    if (fd.Get() < 0 || ::fstat(fd.Get(), &st) != 0)
        throw OpenError(path);
    // One read of the size the file has; the byte more tells a file that grew
    // in the meantime, which is then read on to its end.
    std::string bytes(static_cast<size_t>(st.st_size) + 1, '\0');
    size_t filled = 0;
    for (;;) {
        // A 100-byte file gets a 101-byte buffer: one read fills 100, the next returns 0 and ends
        // the loop. If all 101 fill up, the buffer doubles to 202.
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

// A path that is no link and a link whose target is missing both give nullopt, since realpath
// needs an existing file.
std::optional<std::string> LinkTarget(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return std::nullopt;
    return RealPath(path);
}

void CheckWritableFile(const std::string& path, const struct stat& file,
                       const std::string& shownPath) {
    // The mode bits are tested apart from faccessat, which lets root write to a file of mode 0444.
    if (!S_ISREG(file.st_mode) || (file.st_mode & 0222) == 0)
        throw CreateError(shownPath, EACCES);
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0)
        throw CreateError(shownPath);
}

// lstat looks at the link itself, and the stat that follows tells whether it leads anywhere. The
// link count matters for regular files only, as folders commonly have more than one link.
FileNaming NamingOf(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return FileNaming::Missing;
    if (S_ISLNK(st.st_mode))
        return ::stat(path.c_str(), &st) == 0 ? FileNaming::SymbolicLink : FileNaming::DanglingLink;
    return S_ISREG(st.st_mode) && st.st_nlink > 1 ? FileNaming::HardLinked : FileNaming::OwnName;
}

EntryKind EntryKindOf(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return errno == ENOENT ? EntryKind::Missing : EntryKind::Unreadable;
    return S_ISREG(st.st_mode) ? EntryKind::PlainFile : EntryKind::Other;
}

// A folder that cannot be opened gives an empty list, the same as an empty folder. Subfolders and
// links are listed too, in the order readdir returns them.
std::vector<std::string> FileNamesIn(const std::string& dir) {
    std::vector<std::string> names;
    std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(dir.c_str()), ::closedir);
    if (!listing)
        return names;
    while (const dirent* entry = ::readdir(listing.get())) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    return names;
}

// Follows links, so a link and its target count as the same file; if either path cannot be
// examined the answer is false.
bool SameFile(const std::string& a, const std::string& b) {
    struct stat first {
    }, second{};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// A rename or a new entry survives a crash for certain only once its folder is synced as well as
// the file.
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

StagedFile::StagedFile(const std::string& path, Target target, FileOps& ops)
    : ops_(ops), path_(path), target_(target == Target::FollowLink ? FollowLink(path) : path) {
    const std::string dir = DirectoryOf(target_);
    const std::string base = target_.substr(dir.size());
    if (base.empty())
        throw CreateError(path);
    // Only a save that follows links examines the old file; for the other target, old stays empty
    // and no owner or mode is copied.
    const std::optional<struct stat> old =
        target == Target::FollowLink ? CheckReplaceable(target_, dir, path) : std::nullopt;
    fd_ = CreateTemp(ops, dir, base, path, temporary_);
    struct stat own {};
    if (::fstat(fd_, &own) != 0) {
        // The destructor does not run when a constructor throws, so the descriptor and the
        // temporary are given up by hand.
        ops_.Close(fd_);
        ops_.Unlink(temporary_.c_str());
        throw CreateError(path);
    }
    device_ = own.st_dev;
    inode_ = own.st_ino;
    // A second descriptor keeps the inode in use after fd_ is closed, so its number cannot pass to
    // another file while IsAt relies on it.
    holdFd_ = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
    lastingIdentity_ = LastingIdentity(fd_);
    if (old) {
        // Owner first: a change of owner may clear set-id bits of the mode.
        // Only root may give a file away; for anyone else it stays theirs.
        if (old->st_uid != ::geteuid() || old->st_gid != ::getegid())
            (void)::fchown(fd_, old->st_uid, old->st_gid);
        // The mask drops the file type and keeps permissions and set-id bits: 0100644 becomes
        // 0644.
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

// Uses lstat, so a link that leads to the staged file does not count as the file itself.
bool StagedFile::IsAt(const std::string& path) const {
    struct stat now {};
    return ::lstat(path.c_str(), &now) == 0 && S_ISREG(now.st_mode) &&
           std::uint64_t(now.st_dev) == device_ && std::uint64_t(now.st_ino) == inode_;
}

std::uint64_t LastingIdentity(int fd) {
    struct statx st {};
    // The empty path with AT_EMPTY_PATH makes statx describe the descriptor itself.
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

FileEnd::FileEnd(const std::string& path, FileOps& ops)
    : ops_(ops), path_(path), target_(FollowLink(path)) {
    CheckReplaceable(target_, DirectoryOf(target_), path);
    // The link has been followed already, so O_NOFOLLOW refuses one put there since. Without
    // O_CREAT a missing file fails here, although CheckReplaceable lets it pass.
    fd_ = ops_.Open(target_.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC, 0);
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        // errno is saved before Close can overwrite it; a file that opened but is not regular is
        // reported as EACCES.
        const int error = fd_ < 0 ? errno : EACCES;
        if (fd_ >= 0)
            ops_.Close(fd_);
        throw CreateError(path, error);
    }
    length_ = static_cast<std::uint64_t>(st.st_size);
    lastingIdentity_ = LastingIdentity(fd_);
}

// False once the name leads to another file, for instance after someone saved over it by rename;
// the descriptor would then still write to the old one.
bool FileEnd::StillInPlace() const {
    struct stat now {
    }, own{};
    return ::lstat(target_.c_str(), &now) == 0 && ::fstat(fd_, &own) == 0 &&
           now.st_dev == own.st_dev && now.st_ino == own.st_ino;
}

int CurrentProcessId() {
    return static_cast<int>(::getpid());
}

std::optional<std::uint64_t> OpenFileLength(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return std::nullopt;
    return static_cast<std::uint64_t>(st.st_size);
}

} // namespace platform
