#pragma once

#include "platform/FileOps.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <vector>

namespace platform {

// Whole-file access for the data files. Paths and contents are byte strings.

// All bytes of the file at path. nullopt when path is empty, names nothing or
// names a directory: a missing file is no error. Throws FileOpenError
// "ファイル <path> は開けません" when the file exists but cannot be read.
std::optional<std::string> ReadFileBytes(const std::string& path);

// Replaces the file at path by bytes so that a reader, a crash or a kill at
// any instant sees either the whole old or the whole new content: a temporary
// file in the same directory is written, synced and renamed over the target,
// then the directory is synced. The target keeps its permission bits (and its
// owner where allowed); a symbolic link is followed and the file it names is
// replaced. The temporary file is removed on every failure.
// Throws FileCreateError "ファイル <path> を作成できません" when the target or
// its directory is read-only (no write bit at all, or not writable for this
// user: root passes access checks, hence the bits), the target is not a
// regular file, or the temporary file cannot be created or renamed (missing
// directory, read-only file system, or it is gone or replaced by the time of
// the rename), and FileWriteError "ストリームへの書き込みエラー" when writing or
// syncing fails (disk full, I/O error). The old file is left whole in every
// case.
// All write-side calls go through ops. The overload with `replaced` reports
// whether the target was already replaced when an error came (the sync of the
// folder comes after the rename), for a caller that must put it back.
void ReplaceFileAtomically(const std::string& path, std::string_view bytes,
                           FileOps& ops = SystemFileOps());
void ReplaceFileAtomically(const std::string& path, std::string_view bytes, FileOps& ops,
                           bool& replaced);

// Puts a new file at path by its own name, never through a symbolic link:
// a temporary file (created with O_EXCL and O_NOFOLLOW, like every temporary
// file of a save) is written, synced and renamed over whatever path names,
// then the folder is synced. A crash leaves either no file at path or the
// whole new one. FileCreateError or FileWriteError; the temporary file is removed
// on every failure.
void PlaceFileAtomically(const std::string& path, std::string_view bytes, FileOps& ops);
// The same, the new file given the permission bits `permissions` (those of a
// file it takes the place of) instead of the ones the umask leaves.
void PlaceFileAtomically(const std::string& path, std::string_view bytes, FileOps& ops,
                         mode_t permissions);

// One save in two steps, for a change of several files that is journalled
// between them: the new bytes are written and synced under a temporary name
// first (Write), and renamed over the target later (Place). Until then the
// target is untouched, and the temporary file is removed unless placed.
class StagedFile {
public:
    // FollowLink: a save of a data file, as ReplaceFileAtomically (the file a
    // link names is replaced, its permission bits kept, read-only targets
    // refused); OwnName: as PlaceFileAtomically.
    enum class Target { FollowLink, OwnName };
    StagedFile(const std::string& path, Target target, FileOps& ops);
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    // The temporary file's lasting identity (see LastingIdentity), which it
    // keeps when it is renamed into place.
    std::uint64_t Identity() const { return lastingIdentity_; }
    // The file that Place replaces (a link followed).
    const std::string& TargetPath() const { return target_; }

    // Gives the file these permission bits. FileCreateError.
    void SetPermissions(mode_t permissions);
    // Writes all bytes, syncs and closes. FileWriteError.
    void Write(std::string_view bytes);
    // Whether the file this wrote is still the one at the target, once placed.
    bool StillInPlace() const;

    // Renames the file over the target and syncs the folder. A temporary file
    // that is gone or no longer the one written (another program cleaned the
    // folder) is never renamed: FileCreateError. `replaced` tells whether the
    // rename was done when an error came.
    void Place(bool& replaced);

private:
    bool IsAt(const std::string& path) const;

    FileOps& ops_;
    std::string path_; // as the caller named it, for messages
    std::string target_;
    std::string temporary_;
    int fd_ = -1;
    // Keeps the inode allocated while this lives, so that no file made after
    // ours was removed can take its number and pass for it.
    int holdFd_ = -1;
    std::uint64_t device_ = 0;
    std::uint64_t inode_ = 0;
    std::uint64_t lastingIdentity_ = 0;
    bool placed_ = false;
};

// What tells one file from every other for good: its inode number together
// with its birth time, made into one number (never 0). A file made later
// under the same inode number, after the first was removed, is born later.
// 0 where the file system hands out new inode numbers at every mount (FAT,
// exFAT, FUSE), so that they cannot tell one file from another across a
// restart. Of an open file, and of the file at a path (a link followed; 0
// when there is none).
std::uint64_t LastingIdentity(int fd);
std::uint64_t LastingIdentityOf(const std::string& path);

// The absolute path of the file a symbolic link at path names; nullopt when
// path is no link or names nothing. A save through a link replaces that file,
// and makes its temporary file beside it.
std::optional<std::string> LinkTarget(const std::string& path);

// How a path names its file. A file changed where it lies (at its end) is
// changed under every name it has, so such a change must know.
enum class FileNaming {
    Missing,      // nothing at path
    OwnName,      // no link: a file (or a folder) of this name alone
    SymbolicLink, // a symbolic link to something that exists
    DanglingLink, // a symbolic link that names nothing
    HardLinked,   // a regular file that has other names besides this one
};
FileNaming NamingOf(const std::string& path);

// What is at `path` itself, a link not followed: nothing, a plain file, or
// something else (a link, a folder, a pipe); Unreadable, with errno set,
// when the system cannot tell.
enum class EntryKind { Missing, PlainFile, Other, Unreadable };
EntryKind EntryKindOf(const std::string& path);

// The names of the entries in folder `dir` ("." and ".." left out); empty
// when it cannot be listed.
std::vector<std::string> FileNamesIn(const std::string& dir);

// Whether two paths name the same existing file, links followed.
bool SameFile(const std::string& a, const std::string& b);

// The path as the file system names it, every link and ".." resolved;
// nullopt when it names nothing (errno says why).
std::optional<std::string> RealPath(const std::string& path);

// Whether an existing file (`file`, the stat of path) may be replaced by a
// save: a regular file with a write bit, which this user may write. A rename
// would replace a read-only file or even a device without asking, and root
// passes every access check, hence the bits. FileCreateError "ファイル
// <shownPath> を作成できません" otherwise.
void CheckWritableFile(const std::string& path, const struct stat& file,
                       const std::string& shownPath);

// The folder part of a path, ending in "/"; "./" for a bare name.
std::string DirectoryOf(const std::string& path);

// The temporary files of a save of the file `base` are named this prefix,
// then the process id, "-" and a random number, in the target's folder.
std::string TemporaryFilePrefix(const std::string& base);

// Unlinks the file, a missing one being no error, and syncs its folder.
// FileWriteError "ファイル <path> を削除できません" when it stays.
void RemoveFileDurably(const std::string& path, FileOps& ops);

// Makes the creations, renames and unlinks in dir durable. FileWriteError.
void SyncDirectory(const std::string& dir, FileOps& ops);

// A file changed in place at its end (bytes cut off, bytes added), never
// rewritten whole: a change of a file that only grows then costs what it adds,
// not the file's whole length. The file is opened once (a symbolic link
// followed, as a save follows it) and held open while this lives, so that its
// inode cannot be freed and taken by another file meanwhile.
class FileEnd {
public:
    // Opens the existing file at path. FileCreateError "ファイル <path> を作成で
    // きません" when it is read-only (its mode bits, as a save tests them), no
    // regular file, or cannot be opened.
    FileEnd(const std::string& path, FileOps& ops);
    ~FileEnd();
    FileEnd(const FileEnd&) = delete;
    FileEnd& operator=(const FileEnd&) = delete;

    // The file's length when it was opened, and now. CurrentLength throws
    // FileOpenError.
    std::uint64_t Length() const { return length_; }
    std::uint64_t CurrentLength() const;
    // Its lasting identity (see LastingIdentity).
    std::uint64_t Identity() const { return lastingIdentity_; }
    const std::string& TargetPath() const { return target_; }
    // Its last `count` bytes when it was opened (all of them when it was
    // shorter). FileOpenError.
    std::string ReadLast(std::uint64_t count) const;
    // The bytes from `offset` to its end now. FileOpenError.
    std::string ReadFrom(std::uint64_t offset) const;
    // Cuts the file to `length` bytes, writes `tail` after them and syncs.
    // FileWriteError.
    void Replace(std::uint64_t length, std::string_view tail);
    // Whether the file is as it was opened: still at its path and of the
    // length it had, so that a change made now cuts off or writes over
    // nothing another program wrote since. FileChangedError otherwise.
    void CheckAsOpened() const;
    // Whether the file opened is still the one at its path.
    bool StillInPlace() const;

private:
    std::string ReadBetween(std::uint64_t start, std::uint64_t end) const;

    FileOps& ops_;
    std::string path_; // as the caller named it, for messages
    std::string target_;
    int fd_ = -1;
    std::uint64_t length_ = 0;
    std::uint64_t lastingIdentity_ = 0;
};

// Puts back the end of the file at path (a link followed): cuts it to `length`
// and writes `tail` after it, synced. FileCreateError, FileWriteError.
void ReplaceFileEnd(const std::string& path, std::uint64_t length, std::string_view tail,
                    FileOps& ops);

} // namespace platform
