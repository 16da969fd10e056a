#pragma once

#include "platform/FolderLock.h"
#include "ui/AppContext.h"

#include <memory>

// What start-up does with the data folder before any window reads it.
struct DataFolderStartup {
    bool proceed = true;              // false: another copy runs there; end the program
    std::unique_ptr<FolderLock> lock; // held for the life of the program
};

// Takes the data folder for this copy of the program and finishes what a crash
// left there (an unfinished change of the data files, temporary files), telling
// the user when a change was undone. A second copy on the same folder is told
// so and must end before reading or writing anything.
DataFolderStartup PrepareDataFolder(AppContext& context);
