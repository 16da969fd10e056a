#pragma once

#include "platform/Exceptions.h"

#include <string>
#include <string_view>

// An export (CSV, PNG) lands anywhere but in the data folder, which this
// program never writes to.
class EExportRefused : public Exception {
    using Exception::Exception;
};

// Replaces the file at path by bytes atomically (ReplaceFileAtomically).
// Throws EExportRefused when path lies in dataFolder, and the errors of the
// save (EFCreateError, EWriteError) when it fails; an old file stays whole.
void WriteExportFile(const std::string& dataFolder, const std::string& path,
                     std::string_view bytes);
