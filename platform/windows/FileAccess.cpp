/*
 * Reads whole files, resolves links, classifies directory entries and tells whether a path still
 * names a given file. Most queries open an InfoHandle, either on the entry itself or on what a
 * link leads to, and judge the attributes and file number that InfoOf returns. StagedFile and
 * FileEnd get their descriptor through FileOps and note the identity of the file behind it, which
 * IsAt and StillInPlace later compare with what stands at a path. The followLink argument decides
 * the meaning of each query, so it has to be chosen with care.
 */
#include "platform/FileAccess.h"

#include "platform/FileAccessParts.h"
#include "platform/Hashing.h"
#include "platform/windows/SystemError.h"
#include "platform/windows/WidePath.h"

#include <io.h>
#include <process.h>
#include <windows.h>

namespace platform {

namespace {

// The descriptor goes on owning the handle: close the descriptor, never this handle.
HANDLE HandleOf(int fd) {
    return reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
}

// A handle that reads a file's attributes and identity only, so that it
// never stands in another program's way.
class InfoHandle {
public:
    InfoHandle(const std::string& path, bool followLink) {
        // CreateFileW opens a folder only with the backup flag. The reparse flag opens a link
        // itself instead of what it leads to.
        const DWORD flags =
            FILE_FLAG_BACKUP_SEMANTICS | (followLink ? 0 : FILE_FLAG_OPEN_REPARSE_POINT);
        handle_ = ::CreateFileW(WideText(path).c_str(), FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, flags, nullptr);
    }
    ~InfoHandle() {
        if (handle_ != INVALID_HANDLE_VALUE)
            ::CloseHandle(handle_);
    }
    // A copy would close the same handle twice.
    InfoHandle(const InfoHandle&) = delete;
    InfoHandle& operator=(const InfoHandle&) = delete;
    HANDLE Get() const { return handle_; }

private:
    HANDLE handle_ = INVALID_HANDLE_VALUE;
};

std::optional<BY_HANDLE_FILE_INFORMATION> InfoOf(HANDLE handle) {
    BY_HANDLE_FILE_INFORMATION info{};
    // An invalid handle is turned away without another system call, so GetLastError still gives
    // the reason of the failed open to ReadFileBytes and EntryKindOf.
    if (handle == INVALID_HANDLE_VALUE || !::GetFileInformationByHandle(handle, &info))
        return std::nullopt;
    return info;
}

std::optional<BY_HANDLE_FILE_INFORMATION> InfoOf(const std::string& path, bool followLink) {
    InfoHandle handle(path, followLink);
    return InfoOf(handle.Get());
}

// Any reparse point counts as a link, a junction as well as a symbolic link.
bool IsLink(const BY_HANDLE_FILE_INFORMATION& info) {
    return (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

bool IsFolder(const BY_HANDLE_FILE_INFORMATION& info) {
    return (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool IsPlainFile(const BY_HANDLE_FILE_INFORMATION& info) {
    return !IsLink(info) && !IsFolder(info);
}

// The volume and the file's number on it: what tells one file from another.
bool SameIdentity(const BY_HANDLE_FILE_INFORMATION& a, const BY_HANDLE_FILE_INFORMATION& b) {
    return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber &&
           a.nFileIndexHigh == b.nFileIndexHigh && a.nFileIndexLow == b.nFileIndexLow;
}

// The volume and the file's number on it. Not its creation time: Windows
// may give a new file the creation time of one just deleted under the same
// name (file tunnelling), and Wine takes it from the inode's change time.
std::uint64_t IdentityOf(const BY_HANDLE_FILE_INFORMATION& info) {
    // Widened to three 64-bit values, the parts are hashed as 24 bytes without padding.
    const std::uint64_t parts[3] = {info.dwVolumeSerialNumber, info.nFileIndexHigh,
                                    info.nFileIndexLow};
    const std::uint64_t identity =
        HashPart(std::string_view(reinterpret_cast<const char*>(parts), sizeof parts));
    // LastingIdentity and LastingIdentityOf return 0 for a file they cannot query, so a real file
    // never gets that value.
    return identity == 0 ? 1 : identity;
}

// A save may replace only a writable plain file, in a folder that exists.
void CheckReplaceable(const std::string& target, const std::string& dir, const std::string& path) {
    struct _stat64 old {};
    if (::_wstat64(WideText(target).c_str(), &old) == 0) {
        struct stat file {};
        // CheckWritableFile looks at the mode alone, so nothing else is carried over from the
        // 64-bit call.
        file.st_mode = static_cast<decltype(file.st_mode)>(old.st_mode);
        CheckWritableFile(target, file, path);
    } else if (errno != ENOENT) {
        // A target that does not exist passes this point, since a staged save may create it; any
        // other failure to query it ends here.
        throw CreateError(path);
    }
    // Links are followed, so a link to a folder serves as the folder.
    const std::optional<BY_HANDLE_FILE_INFORMATION> folder = InfoOf(dir, true);
    if (!folder || !IsFolder(*folder))
        throw CreateError(path, ENOENT);
}

} // namespace

// nullopt means an empty path, a missing file or a folder; every other failure throws.
std::optional<std::string> ReadFileBytes(const std::string& path) {
    if (path.empty())
        return std::nullopt;
    const std::optional<BY_HANDLE_FILE_INFORMATION> info = InfoOf(path, true);
    if (!info) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
            return std::nullopt;
        throw OpenError(path);
    }
    if (IsFolder(*info))
        return std::nullopt;
    FileDescriptor fd(SystemFileOps(), SystemFileOps().Open(path.c_str(), O_RDONLY, 0));
    const std::optional<std::uint64_t> length =
        fd.Get() < 0 ? std::nullopt : OpenFileLength(fd.Get());
    if (!length)
        throw OpenError(path);
    // One read of the size the file has; the byte more tells a file that grew
    // in the meantime, which is then read on to its end.
    std::string bytes(static_cast<size_t>(*length) + 1, '\0');
    // A file of 10 bytes gets a buffer of 11: the first read brings 10, the second 0, and the loop
    // ends. If the file has grown and fills all 11, the buffer doubles to 22 and reading goes on.
    size_t filled = 0;
    for (;;) {
        if (filled == bytes.size())
            bytes.resize(bytes.size() * 2);
        DWORD got = 0;
        if (!::ReadFile(HandleOf(fd.Get()), bytes.data() + filled,
                        static_cast<DWORD>(bytes.size() - filled), &got, nullptr))
            throw OpenError(path);
        if (got == 0)
            break;
        filled += got;
    }
    bytes.resize(filled);
    return bytes;
}

std::optional<std::string> RealPath(const std::string& path) {
    InfoHandle handle(path, true);
    if (handle.Get() == INVALID_HANDLE_VALUE)
        return std::nullopt;
    std::wstring wide(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetFinalPathNameByHandleW(
            handle.Get(), wide.data(), static_cast<DWORD>(wide.size()), FILE_NAME_NORMALIZED);
        if (length == 0)
            return std::nullopt;
        // A result below the buffer's size is the length of the path without its terminator.
        // Otherwise it is the size needed, and the call is repeated with a larger buffer.
        if (length < wide.size()) {
            wide.resize(length);
            break;
        }
        wide.resize(length + 1);
    }
    // "\\?\C:\..." as the system spells it; the program's paths are "C:/...".
    if (wide.rfind(L"\\\\?\\UNC\\", 0) == 0)
        wide = L"\\\\" + wide.substr(8);
    else if (wide.rfind(L"\\\\?\\", 0) == 0)
        wide = wide.substr(4);
    // The prefix is gone by now: "\\?\UNC\server\share" has become "\\server\share", which ends as
    // "//server/share".
    std::string real = Utf8Text(wide);
    for (char& c : real)
        if (c == '\\')
            c = '/';
    return real;
}

std::optional<std::string> LinkTarget(const std::string& path) {
    const std::optional<BY_HANDLE_FILE_INFORMATION> info = InfoOf(path, false);
    if (!info || !IsLink(*info))
        return std::nullopt;
    // The whole chain of links is followed, so this is the final file and not the next link; a
    // dangling link gives nullopt.
    return RealPath(path);
}

// The write bit reflects only the read-only attribute, not access lists, so a file that passes can
// still refuse to open.
void CheckWritableFile(const std::string&, const struct stat& file, const std::string& shownPath) {
    if ((file.st_mode & S_IFMT) != S_IFREG || (file.st_mode & S_IWRITE) == 0)
        throw CreateError(shownPath, EACCES);
}

FileNaming NamingOf(const std::string& path) {
    const std::optional<BY_HANDLE_FILE_INFORMATION> info = InfoOf(path, false);
    if (!info)
        return FileNaming::Missing;
    // The second query follows the link; when it finds nothing to open, the link is dangling.
    if (IsLink(*info))
        return InfoOf(path, true) ? FileNaming::SymbolicLink : FileNaming::DanglingLink;
    // A folder is kept out of the link count test and has its own name.
    return !IsFolder(*info) && info->nNumberOfLinks > 1 ? FileNaming::HardLinked
                                                        : FileNaming::OwnName;
}

EntryKind EntryKindOf(const std::string& path) {
    const std::optional<BY_HANDLE_FILE_INFORMATION> info = InfoOf(path, false);
    if (!info) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
            return EntryKind::Missing;
        // The caller finds the reason for Unreadable in errno.
        errno = ErrnoOf(error);
        return EntryKind::Unreadable;
    }
    // The entry was opened without following links, so a link to a plain file is Other.
    return IsPlainFile(*info) ? EntryKind::PlainFile : EntryKind::Other;
}

std::vector<std::string> FileNamesIn(const std::string& dir) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW entry{};
    const HANDLE listing = ::FindFirstFileW(WideText(dir + "*").c_str(), &entry);
    if (listing == INVALID_HANDLE_VALUE)
        return names;
    do {
        const std::string name = Utf8Text(entry.cFileName);
        if (name != "." && name != "..")
            names.push_back(name);
    } while (::FindNextFileW(listing, &entry));
    ::FindClose(listing);
    return names;
}

// Two links to one file, or two hard links of it, count as the same. A path that cannot be opened
// equals nothing, not even itself.
bool SameFile(const std::string& a, const std::string& b) {
    const std::optional<BY_HANDLE_FILE_INFORMATION> first = InfoOf(a, true);
    const std::optional<BY_HANDLE_FILE_INFORMATION> second = InfoOf(b, true);
    return first && second && SameIdentity(*first, *second);
}

// A rename with MOVEFILE_WRITE_THROUGH is on the disk when it returns; a
// folder has nothing more to sync.
void SyncDirectory(const std::string&, FileOps&) {}

StagedFile::StagedFile(const std::string& path, Target target, FileOps& ops)
    : ops_(ops), path_(path), target_(target == Target::FollowLink ? FollowLink(path) : path) {
    const std::string dir = DirectoryOf(target_);
    const std::string base = target_.substr(dir.size());
    if (base.empty())
        throw CreateError(path);
    // Checked before the temporary file is made, so a refused target leaves nothing behind.
    if (target == Target::FollowLink)
        CheckReplaceable(target_, dir, path);
    fd_ = CreateTemp(ops, dir, base, path, temporary_);
    // No second handle holds the file, as on Linux: an open file can be
    // neither replaced nor deleted at once on Windows. NTFS numbers carry a
    // sequence number, so a file's number never passes to another file.
    const std::optional<BY_HANDLE_FILE_INFORMATION> own = InfoOf(HandleOf(fd_));
    if (!own) {
        // The destructor does not run when a constructor throws, so the descriptor and the
        // temporary file are given up here.
        ops_.Close(fd_);
        ops_.Unlink(temporary_.c_str());
        throw CreateError(path);
    }
    device_ = own->dwVolumeSerialNumber;
    // The two halves form one number: high 2 and low 5 give 0x200000005. IsAt joins them the same
    // way.
    inode_ = (std::uint64_t(own->nFileIndexHigh) << 32) | own->nFileIndexLow;
    lastingIdentity_ = IdentityOf(*own);
}

StagedFile::~StagedFile() {
    // Closed before the deletion, because Windows keeps a deleted file until its last handle is
    // closed.
    if (fd_ >= 0)
        ops_.Close(fd_);
    if (!placed_)
        ops_.Unlink(temporary_.c_str());
}

bool StagedFile::IsAt(const std::string& path) const {
    // Compares with the numbers stored at creation, so it needs no open descriptor. A link at
    // `path` is not followed and does not count as the file.
    const std::optional<BY_HANDLE_FILE_INFORMATION> now = InfoOf(path, false);
    return now && IsPlainFile(*now) && now->dwVolumeSerialNumber == device_ &&
           ((std::uint64_t(now->nFileIndexHigh) << 32) | now->nFileIndexLow) == inode_;
}

std::uint64_t LastingIdentity(int fd) {
    const std::optional<BY_HANDLE_FILE_INFORMATION> info = InfoOf(HandleOf(fd));
    return info ? IdentityOf(*info) : 0;
}

std::uint64_t LastingIdentityOf(const std::string& path) {
    // Links are followed, so a link and its target have the same identity, equal to what
    // LastingIdentity gives for a descriptor on that file.
    const std::optional<BY_HANDLE_FILE_INFORMATION> info = InfoOf(path, true);
    return info ? IdentityOf(*info) : 0;
}

FileEnd::FileEnd(const std::string& path, FileOps& ops)
    : ops_(ops), path_(path), target_(FollowLink(path)) {
    CheckReplaceable(target_, DirectoryOf(target_), path);
    // The target is already resolved. Should a link have taken its place since, the link itself is
    // opened and IsPlainFile refuses it.
    fd_ = ops_.Open(target_.c_str(), O_RDWR | kOpenLinkItself, 0);
    const std::optional<BY_HANDLE_FILE_INFORMATION> info =
        fd_ < 0 ? std::nullopt : InfoOf(HandleOf(fd_));
    if (!info || !IsPlainFile(*info)) {
        // errno describes a failed open only; a descriptor that turns out not to be a plain file
        // is reported as EACCES.
        const int error = fd_ < 0 ? errno : EACCES;
        if (fd_ >= 0)
            ops_.Close(fd_);
        throw CreateError(path, error);
    }
    length_ = (std::uint64_t(info->nFileSizeHigh) << 32) | info->nFileSizeLow;
    lastingIdentity_ = IdentityOf(*info);
}

bool FileEnd::StillInPlace() const {
    const std::optional<BY_HANDLE_FILE_INFORMATION> now = InfoOf(target_, false);
    // Queried from the held descriptor, which stays with its file even when another is renamed
    // over the target; the numbers then differ.
    const std::optional<BY_HANDLE_FILE_INFORMATION> own = InfoOf(HandleOf(fd_));
    return now && own && SameIdentity(*now, *own);
}

int CurrentProcessId() {
    return ::_getpid();
}

std::optional<std::uint64_t> OpenFileLength(int fd) {
    LARGE_INTEGER size{};
    // A failure gives nullopt, distinct from the 0 of an empty file.
    if (!::GetFileSizeEx(HandleOf(fd), &size))
        return std::nullopt;
    return static_cast<std::uint64_t>(size.QuadPart);
}

} // namespace platform
