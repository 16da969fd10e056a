#pragma once

#include "platform/FolderLock.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace ledger {

// How long a change waits for another copy that is writing into a folder it
// shares with this one: a change takes well under a second.
inline constexpr std::chrono::milliseconds kSharedFolderPatience{5000};

// The locks of every folder besides the data folder that a change of the data
// files writes into: a data file that is a symbolic link is saved, and its
// temporary files made and cleaned up, in the folder of the file it names.
// The data folder's own lock is held for the whole run; these only while one
// change or recovery runs. Two data folders whose files link to one shared
// file so meet there, as two copies on one folder meet.
// Throws OsError when a folder stays locked by another copy for
// kSharedFolderPatience, or cannot be locked at all.
std::vector<std::unique_ptr<platform::FolderLock>>
LockLinkedFolders(const std::string& dataFolder,
                  platform::LockCalls& calls = platform::SystemLockCalls());

} // namespace ledger
