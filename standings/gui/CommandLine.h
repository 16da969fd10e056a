#pragma once

#include "standings/core/Period.h"
#include "standings/core/StandingsTable.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <vector>

// jansettle-standings [--data DIR]... [--from YYYY-MM-DD] [--to YYYY-MM-DD]
//                     [--csv FILE [--encoding utf-8|shift_jis]] [--png FILE]
struct StandingsRequest {
    QStringList dataFolders;  // pooled when several; none: the folder of the executable
    standings::Period period; // --from/--to give a range; none gives 全期間
    std::optional<QString> csvPath;
    standings::CsvEncoding encoding = standings::CsvEncoding::Utf8WithByteOrderMark;
    std::optional<QString> pngPath;

    // With --csv or --png the files are written and no window opens.
    bool exports() const { return csvPath || pngPath; }
};

// What the command line asks for, or how the program ends at once: --help and
// --version print to standard output and end with 0, a usage error prints its
// message to standard error and ends with 2.
struct CommandLineExit {
    int code = 0;
    QString text;
};

struct ParsedCommandLine {
    std::optional<StandingsRequest> request;
    CommandLineExit exit; // when there is no request
};

// The folders as the file system names them; none given: the executable's.
std::vector<std::string> dataFolderBytes(const QStringList& folders);

// arguments: the program name first, as QCoreApplication::arguments gives them.
ParsedCommandLine parseCommandLine(const QStringList& arguments);

// The exit code of a missing or unreadable data folder, or a failed export.
inline constexpr int kFolderOrFileError = 1;
inline constexpr int kUsageError = 2;
