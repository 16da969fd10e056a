#pragma once

#include "platform/Exceptions.h"
#include "platform/FileAccess.h"
#include "platform/FolderLock.h"
#include "storage/IniStore.h"
#include "storage/Journal.h"
#include "storage/LedgerFiles.h"
#include "storage/LedgerRecovery.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ledger {

// A change of the data files that did not take place: none of it is in the
// files, or, when even putting them back failed, the journal left behind puts
// them back at the next start. The message says which and why.
class LedgerError : public platform::Exception {
    using platform::Exception::Exception;
};

// One change of the data files that stands in all of them or in none.
//
// Each file is loaded once and changed in memory through the INI store, with
// its saves held back; Commit then writes each file's new bytes under a
// temporary name, writes the journal of the old bytes (with the inodes of the
// files it is about to rename into place, and its own), renames each file
// into place and deletes the journal, which is the commit point. A failure
// before it puts every replaced file back and deletes the journal. A change
// of one file needs no journal: its rename is the commit.
//
// A file that only grows (the games record) is changed at its end instead
// (ChangeEnd), in place, so that the change costs what it adds and not the
// file's length: the journal keeps the file's old end and where it begins,
// and putting back cuts the file there and writes that end again.
class LedgerTransaction {
public:
    // Locks the folders besides the data folder that the change writes into
    // (LockLinkedFolders), then runs recovery (RecoverLedgerFolder), so that a
    // journal an earlier failure left can never undo this change later.
    // Whatever recovery had to do stops the change: LedgerError says what it
    // did, and the change can be made again once the user has seen it.
    LedgerTransaction(IniStore& ini, LedgerOperation operation);
    ~LedgerTransaction();
    LedgerTransaction(const LedgerTransaction&) = delete;
    LedgerTransaction& operator=(const LedgerTransaction&) = delete;

    // Points the store at `file`, which loads it from disk, and runs `edit`,
    // whose writes stay in memory. The store is left empty: the file's bytes
    // as loaded move into the change, uncopied.
    // A file that did not load whole is never written over.
    template <class Edit> void Change(const std::string& file, Edit&& edit) {
        ini_.SetFileName(file);
        Record(file, edit);
    }
    // The same for an edit that works on one section: the rest of the file
    // is copied through without being parsed where it is in saved form
    // (IniStore::SetFileNameForSection), which keeps a change of the day
    // sheet of this run from costing what years of day sheets cost.
    template <class Edit>
    void ChangeSection(const std::string& file, const std::string& section, Edit&& edit) {
        ini_.SetFileNameForSection(file, section);
        Record(file, edit);
    }

    // The bytes that take the place of a file's last bytes, or nullopt for no
    // change. lastBytes: the file's last bytes (as many as asked for, fewer
    // when it is shorter), nullopt when there is no such file; bytes for a
    // file that does not exist make it.
    using EndEdit =
        std::function<std::optional<std::string>(const std::optional<std::string>& lastBytes)>;

    // Opens `file` and runs `edit` on its last `look` bytes; the change is
    // made at Commit, in place, and only onto the file as it was opened
    // (FileChangedError when another program changed it meanwhile).
    // A file changed in place is changed under every name it has, so a
    // record that is a link is never changed where it lies: one that is a
    // symbolic link is replaced whole, as a data file is, in the folder of
    // the file it names; one that names nothing, names another data file of
    // the folder or shares its file with another name (a hard link) stops
    // the change with a FileCreateError that says what to do. A file that
    // cannot be written stops the change here too: FileCreateError.
    // `undo` is the edit that takes the change back where its bytes can no
    // longer be cut off (another program wrote after them before it was put
    // back): it runs on the file's last `look` bytes as they are then.
    void ChangeEnd(const std::string& file, std::uint64_t look, const EndEdit& edit,
                   const EndEdit& undo);

    // Puts the changes on disk as one. On failure it throws: the file error
    // itself when every file is as before, LedgerError when a file could not
    // be put back and the journal stays for the next start.
    void Commit();

private:
    template <class Edit> void Record(const std::string& file, Edit& edit) {
        ini_.CheckSavable();
        edit();
        std::string after = ini_.DocumentBytes();
        changes_.push_back({file, ini_.TakeLoadedBytes(), std::move(after)});
    }

    struct FileChange {
        std::string fileName;
        std::optional<std::string> before;
        std::string after;
    };

    struct EndChange {
        std::string fileName;
        std::unique_ptr<platform::FileEnd> file;
        std::uint64_t offset = 0; // where before and after begin
        std::string before;
        std::string after;
        std::uint64_t look = 0;
        EndEdit undo;
        bool begun = false; // the file may no longer hold before
    };

    void ChangeThroughLink(const std::string& file, std::uint64_t look, const EndEdit& edit);
    void PutBackEnd(const EndChange& change);
    void CommitOneFile();
    void CommitWithJournal();
    void PutBack(const std::vector<std::unique_ptr<platform::StagedFile>>& files,
                 const platform::StagedFile& journal);

    IniStore& ini_;
    LedgerOperation operation_;
    bool autoUpdate_;
    std::string folder_;
    std::vector<std::unique_ptr<platform::FolderLock>> linkedFolderLocks_;
    std::vector<FileChange> changes_;
    std::vector<EndChange> endChanges_;
    Journal journal_; // once the commit has begun
};

} // namespace ledger
