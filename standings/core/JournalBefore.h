#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A data file as a rollback journal holds it from before the change it guards.
struct FileBefore {
    std::string fileName;             // a file of the journal's own folder
    std::optional<std::string> bytes; // nullopt: the file did not exist then
};

// The current bytes of a data file of the folder (nullopt: no such file).
using CurrentBytes = std::function<std::optional<std::string>(const std::string& fileName)>;

enum class JournalFit {
    Unreadable,   // torn, damaged, or of a format this program does not know
    NotBelonging, // some file holds neither the state before nor after its change
    Fits,
};

struct JournalBefore {
    JournalFit fit = JournalFit::Unreadable;
    std::vector<FileBefore> files; // when it fits: each file as before the change
};

// Every file the journal holds, with its bytes from before the change, when
// the journal belongs to the files as they are now (each holds exactly the
// state before or after that change), as jansettle's own recovery decides.
// The only place that reads the journal's format.
JournalBefore JournalBeforeBytes(std::string_view journalBytes, const CurrentBytes& current);
