#pragma once

#include "standings/gui/CommandLine.h"

#include <QString>

// Writes what the command line asks for (--csv, --png) without a window.
// Returns the exit code: 0 when every file was written, kFolderOrFileError
// when the folder or a data file could not be read (a folder in a data file's
// place), the folder holds neither data file, or a file was not written;
// `messages` gets what to print on standard error (the read notes, or why).
int RunBatchExport(const StandingsRequest& request, const std::string& folder, QString& messages);
