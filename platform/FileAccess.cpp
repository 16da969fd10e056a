/*
 * Changes files through FileOps in two ways: a temporary file written beside the target and
 * renamed over it, or the end of an open file edited in place. StagedFile does the first:
 * SetPermissions, when wanted, comes before Write, which closes the descriptor, and Place then
 * renames and syncs the folder. FileEnd does the second on one descriptor, with the length found
 * at opening kept as the measure for later checks. A failed call leaves as an exception naming the
 * path or carrying errno.
 */
#include "platform/FileAccess.h"

#include "platform/FileAccessParts.h"

#include <algorithm>
#include <random>

// The file services' steps that are the same on every system; what each
// system does differently is in posix/ and windows/.
namespace platform {

FileOpenError OpenError(const std::string& path) {
    return FileOpenError("ファイル " + path + " は開けません");
}

// The default for `error` is errno as it stands at the call, so callers throw straight after the
// call that failed, before anything can change it.
FileCreateError CreateError(const std::string& path, int error) {
    return FileCreateError("ファイル " + path + " を作成できません", error);
}

FileWriteError WriteError(int error) {
    return FileWriteError("ストリームへの書き込みエラー", error);
}

void WriteAll(FileOps& ops, int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ops.Write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        // Zero counts as failure too: without progress the loop would never end.
        if (written <= 0)
            throw WriteError();
        // A short write is normal: of 10 bytes with 4 taken, the next round offers the remaining
        // 6.
        bytes.remove_prefix(static_cast<size_t>(written));
    }
}

std::string FollowLink(const std::string& path) {
    return LinkTarget(path).value_or(path);
}

// O_EXCL with mode 0666 lets the umask (and a default ACL) shape a new file as
// it would shape any other newly created file.
int CreateTemp(FileOps& ops, const std::string& dir, const std::string& base,
               const std::string& path, std::string& name) {
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        // With dir "d/", base "a.dat", process 12 and random number 345 the name is
        // "d/.a.dat.tmp-12-345".
        name = dir + TemporaryFilePrefix(base) + std::to_string(CurrentProcessId()) + "-" +
               std::to_string(random());
        const int fd = ops.Open(
            name.c_str(), O_WRONLY | O_CREAT | O_EXCL | kOpenLinkItself | kOpenNotInherited, 0666);
        if (fd >= 0)
            return fd;
        // Only a name already taken is worth another random number; other errors would come back
        // on each attempt.
        if (errno != EEXIST)
            break;
    }
    throw CreateError(path);
}

std::string DirectoryOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    // The slash is kept so that a file name can be appended directly: "a/b.dat" gives "a/",
    // "/b.dat" gives "/".
    return slash == std::string::npos ? "./" : path.substr(0, slash + 1);
}

std::string TemporaryFilePrefix(const std::string& base) {
    return "." + base + ".tmp-";
}

void ReplaceFileAtomically(const std::string& path, std::string_view bytes, FileOps& ops) {
    bool replaced = false;
    ReplaceFileAtomically(path, bytes, ops, replaced);
}

void ReplaceFileAtomically(const std::string& path, std::string_view bytes, FileOps& ops,
                           bool& replaced) {
    // Cleared here as well as in Place, because the constructor and Write can throw before Place
    // is reached.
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
    // Must precede Write, which gives up the descriptor that Fchmod needs.
    file.SetPermissions(permissions);
    file.Write(bytes);
    bool replaced = false;
    file.Place(replaced);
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
    // Forgotten before the close, so that even a failed close leaves no descriptor number here
    // that another open could be given.
    fd_ = -1;
    if (ops_.Close(fd) != 0)
        throw WriteError();
}

void StagedFile::Place(bool& replaced) {
    replaced = false;
    // ENOENT is passed outright, since errno need not hold a reason when a different file is found
    // under the name.
    if (!IsAt(temporary_))
        throw CreateError(path_, ENOENT);
    if (ops_.Rename(temporary_.c_str(), target_.c_str()) != 0)
        throw CreateError(path_);
    // Both flags are set before the folder sync, which can throw when the new file is already at
    // the target.
    placed_ = true;
    replaced = true;
    SyncDirectory(DirectoryOf(target_), ops_);
}

bool StagedFile::StillInPlace() const {
    return placed_ && IsAt(target_);
}

void RemoveFileDurably(const std::string& path, FileOps& ops) {
    if (ops.Unlink(path.c_str()) != 0 && errno != ENOENT)
        throw FileWriteError("ファイル " + path + " を削除できません", errno);
    // Also done when the file was already missing, so that an earlier removal not yet synced
    // becomes durable.
    SyncDirectory(DirectoryOf(path), ops);
}

std::uint64_t FileEnd::CurrentLength() const {
    const std::optional<std::uint64_t> length = OpenFileLength(fd_);
    if (!length)
        throw OpenError(path_);
    return *length;
}

FileEnd::~FileEnd() {
    ops_.Close(fd_);
}

std::string FileEnd::ReadLast(std::uint64_t count) const {
    // Comparing first keeps the unsigned subtraction from wrapping: of 100 bytes, a count of 30
    // starts at 70 and a count of 200 at 0.
    const std::uint64_t start = count < length_ ? length_ - count : 0;
    return ReadBetween(start, length_);
}

std::string FileEnd::ReadFrom(std::uint64_t offset) const {
    const std::uint64_t end = CurrentLength();
    // An offset past the end gives an empty string.
    return ReadBetween(std::min(offset, end), end);
}

std::string FileEnd::ReadBetween(std::uint64_t start, std::uint64_t end) const {
    std::string bytes(static_cast<size_t>(end - start), '\0');
    size_t filled = 0;
    while (filled < bytes.size()) {
        // Pread takes its own offset and leaves the descriptor's position alone.
        const ssize_t got = ops_.Pread(fd_, bytes.data() + filled, bytes.size() - filled,
                                       static_cast<off_t>(start + filled));
        if (got < 0 && errno == EINTR)
            continue;
        // Zero means the file now ends before `end`; going on would loop forever, and stopping
        // quietly would return filler zeros as content.
        if (got <= 0)
            throw OpenError(path_);
        filled += static_cast<size_t>(got);
    }
    return bytes;
}

// length_ keeps its value from opening, so CheckAsOpened belongs before this call: it throws once
// the length has changed.
void FileEnd::Replace(std::uint64_t length, std::string_view tail) {
    const std::optional<std::uint64_t> now = OpenFileLength(fd_);
    if (!now)
        throw WriteError();
    // An append finds the file at its length already: no cut to make.
    if (*now != length && ops_.Ftruncate(fd_, static_cast<off_t>(length)) != 0)
        throw WriteError();
    // Ftruncate does not move the position, and WriteAll writes there. Replace(80, 30 bytes) on a
    // 100-byte file cuts to 80, seeks to 80 and ends at 110.
    if (ops_.Lseek(fd_, static_cast<off_t>(length), SEEK_SET) < 0)
        throw WriteError();
    WriteAll(ops_, fd_, tail);
    if (ops_.Fsync(fd_) != 0)
        throw WriteError();
}

void FileEnd::CheckAsOpened() const {
    // The place is tested first, so a file swapped for another of equal length is caught too.
    if (!StillInPlace() || CurrentLength() != length_)
        throw FileChangedError("ファイル " + path_ +
                               " が、この操作の間に別のプログラムに変更されました。そのプログラ"
                               "ムを閉じてから、もう一度操作してください。");
}

void ReplaceFileEnd(const std::string& path, std::uint64_t length, std::string_view tail,
                    FileOps& ops) {
    FileEnd file(path, ops);
    file.Replace(length, tail);
}

} // namespace platform
