#pragma once

#include "platform/Exceptions.h"

#include <string>
#include <string_view>
#include <vector>

namespace standings {

// An export (CSV, PNG) lands anywhere but in the data folder, which this
// program never writes to, and never through a symbolic link.
class ExportRefused : public platform::Exception {
    using platform::Exception::Exception;
};

// Puts bytes at path as a save of the program does: a temporary file beside
// it, renamed over it (PlaceFileAtomically), so an old file stays whole until
// the new one is. Throws ExportRefused when path is a symbolic link, when
// its folder is the data folder (however the path is spelled: links, "..")
// or when it is a file of the data folder under another name (a hard link, or
// the file a data file's link names); FileCreateError when path is no regular
// file or is read-only, or its folder is missing; the errors of the save
// (FileCreateError, FileWriteError) when it fails.
void WriteExportFile(const std::string& dataFolder, const std::string& path,
                     std::string_view bytes);
// The same, kept out of each of several data folders.
void WriteExportFile(const std::vector<std::string>& dataFolders, const std::string& path,
                     std::string_view bytes);

} // namespace standings
