#pragma once

#include "standings/gui/CommandLine.h"

#include <QString>

#include <string>
#include <vector>

// Writes what the command line asks for (--csv, --png) without a window.
// Returns the exit code: 0 when every file was written, kFolderOrFileError
// when a folder or a data file could not be read (a folder in a data file's
// place), no folder holds either data file, or a file was not written;
// `messages` gets what to print on standard error (the read notes, or why).
// Several folders are pooled (ReadLedgerHistories).
int runBatchExport(const StandingsRequest& request, const std::vector<std::string>& folders,
                   QString& messages);
