#pragma once

#include "platform/FolderLock.h"
#include "ui/AppContext.h"

#include <memory>

// What start-up does with the data folder before any window reads it.
struct DataFolderStartup {
    bool proceed = true;                        // false: end the program, touching nothing
    std::unique_ptr<platform::FolderLock> lock; // held for the life of the program
};

// Takes the data folder for this copy of the program and finishes what a crash
// left there (an unfinished change of the data files, temporary files), telling
// the user what was undone or set aside. A second copy on the same folder is
// told so and must end before reading or writing anything; so must a copy
// that cannot lock the folder at all, and one whose recovery could not finish
// (it says what to do: free disk space, make the folder writable).
DataFolderStartup prepareDataFolder(AppContext& context,
                                    platform::LockCalls& locks = platform::SystemLockCalls());
