/*
 * Reads a folder's two data files into memory, and undoes there, not on disk, a change that the
 * journal records. ReadLedgerFolder checks the folder, then repeats a read framed by two stamps of
 * the journal and the data files until both stamps agree or the attempts run out. Within one read
 * the bytes from disk are held against the journal, and only a journal that fits them has its
 * contents put in their place.
 */
#include "standings/core/LedgerFolder.h"

#include "platform/FileAccess.h"
#include "standings/core/JournalBefore.h"
#include "storage/LedgerFiles.h"

#include <array>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

// What tells a file replaced or rewritten: the program replaces a data file
// by a new one and writes the journal in place, both changing size or time.
struct FileStamp {
    bool exists = false;
    std::uintmax_t size = 0;
    fs::file_time_type time;
    bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(const std::string& path) {
    std::error_code error;
    FileStamp stamp;
    stamp.time = fs::last_write_time(path, error);
    // A file that is absent gives the default stamp, so absent before and absent after compare
    // equal, while a journal that appears or vanishes during the read makes the stamps differ.
    if (error)
        return {};
    stamp.exists = true;
    stamp.size = fs::is_regular_file(path, error) ? fs::file_size(path, error) : 0;
    return stamp;
}

using FolderStamp = std::array<FileStamp, 3>;

FolderStamp StampFolder(const std::string& folder) {
    return {StampOf(folder + kJournalFile), StampOf(folder + kDayFile),
            StampOf(folder + kPlayerDateFile)};
}

DataFileRead ReadDataFile(const std::string& path) {
    DataFileRead file;
    try {
        file.bytes = ReadFileBytes(path);
    } catch (const std::exception& error) {
        // The failure is kept as text, so one unreadable file does not stop the other from being
        // read.
        file.error = error.what();
    }
    return file;
}

// Puts the files the journal holds in place of those read from disk.
void ApplyJournal(const std::vector<FileBefore>& files, LedgerFolderRead& read) {
    for (const FileBefore& file : files) {
        DataFileRead* target = file.fileName == kDayFile          ? &read.day
                               : file.fileName == kPlayerDateFile ? &read.playerDate
                                                                  : nullptr;
        // Assigning the whole struct also clears a read error, since the journal's copy now stands
        // for the file.
        if (target != nullptr)
            *target = {file.bytes, {}};
    }
}

LedgerFolderRead ReadOnce(const std::string& folder) {
    LedgerFolderRead read;
    read.day = ReadDataFile(folder + kDayFile);
    read.playerDate = ReadDataFile(folder + kPlayerDateFile);
    const DataFileRead journal = ReadDataFile(folder + kJournalFile);
    // With neither error nor bytes there is no journal, and read.journal keeps its default None.
    if (!journal.error.empty()) {
        read.journal = JournalUse::Unreadable;
    } else if (journal.bytes) {
        const JournalBefore before =
            JournalBeforeBytes(*journal.bytes, [&](const std::string& name) {
                return name == kDayFile          ? read.day.bytes
                       : name == kPlayerDateFile ? read.playerDate.bytes
                                                 : std::nullopt;
            });
        switch (before.fit) {
        case JournalFit::Unreadable:
            read.journal = JournalUse::Unreadable;
            break;
        case JournalFit::NotBelonging:
            read.journal = JournalUse::NotBelonging;
            break;
        case JournalFit::Fits:
            read.journal = JournalUse::BeforeChange;
            ApplyJournal(before.files, read);
            break;
        }
    }
    return read;
}

void CheckFolder(const std::string& folder) {
    std::error_code error;
    const fs::file_status status = fs::status(folder, error);
    // Tested before the error code, which can be set for a missing path as well; the other order
    // would report a missing folder as an unreadable one.
    if (status.type() == fs::file_type::not_found)
        throw EDataFolderError("フォルダー " + folder + " がありません");
    if (error)
        throw EDataFolderError("フォルダー " + folder + " を読めません: " + error.message());
    if (status.type() != fs::file_type::directory)
        throw EDataFolderError(folder + " はフォルダーではありません");
}

} // namespace

LedgerFolderRead ReadLedgerFolder(const std::string& folderPath) {
    std::string folder = folderPath.empty() ? "." : folderPath;
    CheckFolder(folder);
    // The file names are appended directly, so the separator must be there: an empty path becomes
    // "." and then "./".
    if (folder.back() != '/')
        folder += '/';
    // A booking replaces two files one after the other: a read that a change
    // overlapped could hold one file from before and one from after it.
    constexpr int kAttempts = 5;
    LedgerFolderRead read;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        // Taken before the first byte is read; a stamp taken later could miss a change that had
        // already touched one of the files.
        const FolderStamp before = StampFolder(folder);
        read = ReadOnce(folder);
        if (StampFolder(folder) == before)
            break;
    }
    return read;
}
