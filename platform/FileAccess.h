#pragma once

#include "platform/FileOps.h"

#include <optional>
#include <string>
#include <string_view>

// Whole-file access for the data files. Paths and contents are byte strings.

// All bytes of the file at path. nullopt when path is empty, names nothing or
// names a directory: a missing file is no error. Throws EFOpenError
// "ファイル <path> は開けません" when the file exists but cannot be read.
std::optional<std::string> ReadFileBytes(const std::string& path);

// Replaces the file at path by bytes so that a reader, a crash or a kill at
// any instant sees either the whole old or the whole new content: a temporary
// file in the same directory is written, synced and renamed over the target,
// then the directory is synced. The target keeps its permission bits (and its
// owner where allowed); a symbolic link is followed and the file it names is
// replaced. The temporary file is removed on every failure.
// Throws EFCreateError "ファイル <path> を作成できません" when the target or
// its directory is read-only (no write bit at all, or not writable for this
// user: root passes access checks, hence the bits), the target is not a
// regular file, or the temporary file cannot be created or renamed (missing
// directory, read-only file system), and EWriteError
// "ストリームへの書き込みエラー" when writing or syncing fails (disk full,
// I/O error). The old file is left whole in every case.
// All write-side calls go through ops. The overload with `replaced` reports
// whether the target was already replaced when an error came (the sync of the
// folder comes after the rename), for a caller that must put it back.
void ReplaceFileAtomically(const std::string& path, std::string_view bytes,
                           FileOps& ops = SystemFileOps());
void ReplaceFileAtomically(const std::string& path, std::string_view bytes, FileOps& ops,
                           bool& replaced);

// The absolute path of the file a symbolic link at path names; nullopt when
// path is no link or names nothing. A save through a link replaces that file,
// and makes its temporary file beside it.
std::optional<std::string> LinkTarget(const std::string& path);

// The folder part of a path, ending in "/"; "./" for a bare name.
std::string DirectoryOf(const std::string& path);

// The temporary files of a save of the file `base` are named this prefix,
// then the process id, "-" and a random number, in the target's folder.
std::string TemporaryFilePrefix(const std::string& base);

// Puts a new file at path by its own name, never through a symbolic link:
// a temporary file (created with O_EXCL and O_NOFOLLOW, like every temporary
// file of a save) is written, synced and renamed over whatever path names,
// then the folder is synced. A crash leaves either no file at path or the
// whole new one. EFCreateError or EWriteError; the temporary file is removed
// on every failure.
void PlaceFileAtomically(const std::string& path, std::string_view bytes, FileOps& ops);
// The same, the new file given the permission bits `permissions` (those of a
// file it takes the place of) instead of the ones the umask leaves.
void PlaceFileAtomically(const std::string& path, std::string_view bytes, FileOps& ops,
                         mode_t permissions);

// Unlinks the file, a missing one being no error, and syncs its folder.
// EWriteError "ファイル <path> を削除できません" when it stays.
void RemoveFileDurably(const std::string& path, FileOps& ops);

// Makes the creations, renames and unlinks in dir durable. EWriteError.
void SyncDirectory(const std::string& dir, FileOps& ops);
