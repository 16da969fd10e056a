#include "storage/LedgerFolder.h"

#include "platform/FileAccess.h"
#include "storage/JournalVerdict.h"
#include "storage/LedgerFiles.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <utility>

using namespace platform;

namespace ledger {

namespace {

namespace fs = std::filesystem;

// What tells a file replaced or rewritten: the program replaces a data file
// by a new one and writes the journal in place, both changing size or time.
struct FileStamp {
    bool exists = false;
    std::uintmax_t size = 0;
    fs::file_time_type time;
    std::uint64_t identity = 0;
    bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(const std::string& path) {
    std::error_code error;
    FileStamp stamp;
    stamp.time = fs::last_write_time(path, error);
    if (error)
        return {};
    stamp.exists = true;
    stamp.size = fs::is_regular_file(path, error) ? fs::file_size(path, error) : 0;
    stamp.identity = LastingIdentityOf(path);
    return stamp;
}

using FolderStamp = std::array<FileStamp, 4>;

FolderStamp StampFolder(const std::string& folder) {
    return {StampOf(folder + kJournalFile), StampOf(folder + kDayFile),
            StampOf(folder + kPlayerDateFile), StampOf(folder + kGamesFile)};
}

DataFileRead ReadDataFile(const std::string& path) {
    DataFileRead file;
    // ReadFileBytes takes a folder for no file, as a save that would create
    // the file does; a reader that said nothing would show an empty table.
    std::error_code error;
    if (fs::is_directory(path, error)) {
        file.error = "ファイル " + path + " はフォルダーです";
        return file;
    }
    try {
        file.bytes = ReadFileBytes(path);
    } catch (const std::exception& error) {
        file.error = error.what();
    }
    return file;
}

bool IsShownFile(const std::string& name) {
    return std::find(std::begin(kLedgerDataFiles), std::end(kLedgerDataFiles), name) !=
           std::end(kLedgerDataFiles);
}

DataFileRead& FileNamed(LedgerFolderRead& read, const std::string& name) {
    if (name == kGamesFile)
        return read.games;
    return name == kDayFile ? read.day : read.playerDate;
}

JournalUse UseOf(const JournalVerdict& verdict) {
    switch (verdict.what) {
    case JournalVerdict::Action::None:
        return JournalUse::None;
    case JournalVerdict::Action::PutBack:
        return JournalUse::BeforeChange;
    case JournalVerdict::Action::SetAside:
        break;
    }
    return verdict.reason == SetAsideReason::Damaged ? JournalUse::Unreadable
                                                     : JournalUse::NotBelonging;
}

// The journal judged as recovery judges it, on the bytes just read; the files
// it would put back take their before bytes.
void ApplyJournal(const std::string& folder, LedgerFolderRead& read) {
    JournalVerdict verdict;
    try {
        verdict = JudgeJournal(FindJournal(folder), [&](const std::string& name) {
            if (!IsShownFile(name))
                return ReadCurrentFile(folder, name);
            const DataFileRead& file = FileNamed(read, name);
            if (!file.error.empty())
                throw FileOpenError(file.error);
            return CurrentFile{file.bytes, file.bytes ? LastingIdentityOf(folder + name) : 0};
        });
    } catch (const std::exception&) {
        read.journal = JournalUse::Unreadable;
        return;
    }
    read.journal = UseOf(verdict);
    if (verdict.what != JournalVerdict::Action::PutBack)
        return;
    for (JournalEntry& entry : verdict.toPutBack) {
        if (!IsShownFile(entry.fileName))
            continue;
        DataFileRead& file = FileNamed(read, entry.fileName);
        file = {BytesAfterPuttingBack(std::move(entry), file.bytes), {}};
    }
}

LedgerFolderRead ReadOnce(const std::string& folder) {
    LedgerFolderRead read;
    read.day = ReadDataFile(folder + kDayFile);
    read.playerDate = ReadDataFile(folder + kPlayerDateFile);
    read.games = ReadDataFile(folder + kGamesFile);
    ApplyJournal(folder, read);
    return read;
}

void CheckFolder(const std::string& folder) {
    std::error_code error;
    const fs::file_status status = fs::status(folder, error);
    if (status.type() == fs::file_type::not_found)
        throw DataFolderError("フォルダー " + folder + " がありません");
    if (error)
        throw DataFolderError("フォルダー " + folder + " を読めません: " + error.message());
    if (status.type() != fs::file_type::directory)
        throw DataFolderError(folder + " はフォルダーではありません");
}

} // namespace

LedgerFolderRead ReadLedgerFolder(const std::string& folderPath) {
    std::string folder = folderPath.empty() ? "." : folderPath;
    CheckFolder(folder);
    if (folder.back() != '/')
        folder += '/';
    // A booking replaces two files one after the other: a read that a change
    // overlapped could hold one file from before and one from after it.
    constexpr int kAttempts = 5;
    LedgerFolderRead read;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const FolderStamp before = StampFolder(folder);
        read = ReadOnce(folder);
        if (StampFolder(folder) == before)
            return read;
    }
    read.unsettled = true;
    return read;
}

} // namespace ledger
