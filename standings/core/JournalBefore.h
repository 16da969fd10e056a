#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A data file as a rollback journal holds it from before the change it guards.
struct FileBefore {
    std::string fileName;             // a file of the journal's own folder
    std::optional<std::string> bytes; // nullopt: the file did not exist then
};

// Every file the journal holds, with its bytes from before the change; nullopt
// when the journal cannot be read (torn, damaged, or of a format this program
// does not know). The only place that reads the journal's format.
std::optional<std::vector<FileBefore>> JournalBeforeBytes(std::string_view journalBytes);
