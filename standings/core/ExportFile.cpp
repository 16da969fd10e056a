#include "standings/core/ExportFile.h"

#include "platform/FileAccess.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;

namespace standings {

namespace {

FileCreateError CreateError(const std::string& path, int error = errno) {
    return FileCreateError("ファイル " + path + " を作成できません", error);
}

// The data folder as the file system names it; nullopt when there is none,
// so nothing of it can be hit. One that is there but cannot be resolved
// cannot be told apart from the export's folder: the export is refused.
std::optional<std::string> RealDataFolder(const std::string& dataFolder) {
    const std::optional<std::string> real = RealPath(dataFolder);
    if (!real && errno != ENOENT && errno != ENOTDIR)
        throw ExportRefused("データフォルダー " + dataFolder + " を確かめられないため保存しません");
    return real;
}

// Whether a name in the data folder leads to the file `target`: its own
// name, a hard link, or a link the ledger saves through. A name that leads
// nowhere (a dangling link) is no file to protect.
bool IsDataFolderFile(const std::string& realDataFolder, const struct stat& target) {
    const std::unique_ptr<DIR, int (*)(DIR*)> folder(::opendir(realDataFolder.c_str()), ::closedir);
    if (!folder)
        throw ExportRefused("データフォルダー " + realDataFolder +
                            " を確かめられないため保存しません");
    while (const dirent* entry = ::readdir(folder.get())) {
        struct stat file {};
        if (::fstatat(::dirfd(folder.get()), entry->d_name, &file, 0) == 0 &&
            file.st_dev == target.st_dev && file.st_ino == target.st_ino)
            return true;
    }
    return false;
}

// An existing target is replaced only when a save of the program would
// replace it, and it is no file of the data folder.
void CheckReplaceable(const std::string& path, const struct stat& target,
                      const std::optional<std::string>& realDataFolder) {
    CheckWritableFile(path, target, path);
    if (realDataFolder && IsDataFolderFile(*realDataFolder, target))
        throw ExportRefused(
            "データフォルダーのファイルには保存しません。別のファイル名を選んでください: " + path);
}

} // namespace

void WriteExportFile(const std::string& dataFolder, const std::string& path,
                     std::string_view bytes) {
    WriteExportFile(std::vector<std::string>{dataFolder}, path, bytes);
}

void WriteExportFile(const std::vector<std::string>& dataFolders, const std::string& path,
                     std::string_view bytes) {
    struct stat target {};
    const bool exists = ::lstat(path.c_str(), &target) == 0;
    if (!exists && errno != ENOENT)
        throw CreateError(path);
    // A link's file could be anything, a data file included.
    if (exists && S_ISLNK(target.st_mode))
        throw ExportRefused("シンボリックリンクには保存しません。別のファイル名を選んでください: " +
                            path);

    const std::string name = path.substr(path.rfind('/') + 1);
    if (name.empty())
        throw CreateError(path, EISDIR);
    const std::optional<std::string> folder = RealPath(DirectoryOf(path));
    if (!folder)
        throw CreateError(path);
    for (const std::string& dataFolder : dataFolders) {
        const std::optional<std::string> realDataFolder = RealDataFolder(dataFolder);
        if (folder == realDataFolder)
            throw ExportRefused(
                "データフォルダーには保存しません。別のフォルダーを選んでください: " + path);
        if (exists)
            CheckReplaceable(path, target, realDataFolder);
    }

    // The file goes where the checked folder really is, by its own name: a
    // link put at path meanwhile is replaced, never written through. An
    // export that replaces an earlier one keeps its permission bits, as a
    // save of the data files does: a table of who won and lost what that its
    // owner made private stays private instead of opened up to the umask.
    const std::string placed = (*folder == "/" ? "" : *folder) + "/" + name;
    if (exists)
        PlaceFileAtomically(placed, bytes, SystemFileOps(), target.st_mode & 0777);
    else
        PlaceFileAtomically(placed, bytes, SystemFileOps());
}

} // namespace standings
