/*
 * Takes a lock on each further folder that a linked data file leads to and hands the locks to the
 * caller, who keeps them for as long as the change or recovery runs. The folders locked so far are
 * remembered next to the locks, so that a later link into one of them is passed over.
 */
#include "storage/LedgerLocks.h"

#include "platform/Exceptions.h"
#include "platform/FileAccess.h"
#include "storage/LedgerFiles.h"

#include <algorithm>
#include <cerrno>
#include <optional>

using namespace platform;

namespace ledger {

namespace {} // namespace

std::vector<std::unique_ptr<FolderLock>> LockLinkedFolders(const std::string& dataFolder,
                                                           LockCalls& calls) {
    // The data folder counts as locked from the start, so a link back into it asks for no second
    // lock.
    std::vector<std::string> locked{dataFolder};
    std::vector<std::unique_ptr<FolderLock>> locks;
    for (const std::string& file : kLedgerDataFiles) {
        const auto target = LinkTarget(dataFolder + file);
        if (!target)
            continue;
        const std::string folder = DirectoryOf(*target);
        // The same folder twice would meet its own lock.
        const auto isFolder = [&folder](const std::string& other) {
            return SameFile(folder, other);
        };
        // Day.ini and Games.csv linked into one folder yield one lock.
        if (NamingOf(folder) == FileNaming::Missing ||
            std::any_of(locked.begin(), locked.end(), isFolder))
            continue;
        auto lock = FolderLock::Acquire(folder, kSharedFolderPatience, calls);
        if (!lock)
            throw OsError("フォルダー " + folder +
                              " は、別に起動しているプログラムが書き込み中のため、使えません",
                          EWOULDBLOCK);
        locked.push_back(folder);
        locks.push_back(std::move(lock));
    }
    return locks;
}

} // namespace ledger
