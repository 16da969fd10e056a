#include "storage/LedgerLocks.h"

#include "platform/Exceptions.h"
#include "platform/FileAccess.h"
#include "storage/LedgerFiles.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <sys/stat.h>

using namespace platform;

namespace ledger {

namespace {

struct FolderId {
    dev_t device;
    ino_t inode;
    bool operator==(const FolderId&) const = default;
};

std::optional<FolderId> IdOf(const std::string& folder) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0)
        return std::nullopt;
    return FolderId{st.st_dev, st.st_ino};
}

} // namespace

std::vector<std::unique_ptr<FolderLock>> LockLinkedFolders(const std::string& dataFolder,
                                                           LockCalls& calls) {
    std::vector<std::optional<FolderId>> locked{IdOf(dataFolder)};
    std::vector<std::unique_ptr<FolderLock>> locks;
    for (const std::string& file : kLedgerDataFiles) {
        const auto target = LinkTarget(dataFolder + file);
        if (!target)
            continue;
        const std::string folder = DirectoryOf(*target);
        const std::optional<FolderId> id = IdOf(folder);
        // The same folder twice would meet its own lock.
        if (!id || std::find(locked.begin(), locked.end(), id) != locked.end())
            continue;
        auto lock = FolderLock::Acquire(folder, kSharedFolderPatience, calls);
        if (!lock)
            throw OsError("フォルダー " + folder +
                              " は、別に起動しているプログラムが書き込み中のため、使えません",
                          EWOULDBLOCK);
        locked.push_back(id);
        locks.push_back(std::move(lock));
    }
    return locks;
}

} // namespace ledger
