// Fuzz target for start-up recovery: RecoverLedgerFolder on a fresh folder
// built from the input (data files as bytes, links, FIFOs or folders; a
// journal as bytes, as a damaged journal of the files' own bytes (a change of
// a file's end among its entries, as a booking changes the games record), as a link,
// a folder or a FIFO; an earlier undo not yet told; set-aside names already
// taken; temporary files of interrupted saves). Whatever it finds, recovery
// may only put a data file back to the before bytes of an entry of the
// journal that was there (for a change of its end: its bytes up to where the
// change began, then the old end), and only when it says it rolled back (or when it
// fails and leaves the journal for the next try); a journal never goes
// without a trace: it stays, or keeps its bytes and inode under a set-aside
// name or as the undone change, and the user is told. No other file in the
// folder or beside it changes, and nothing is written through a link or a
// FIFO but a data file's own.
#include "FuzzCheck.h"
#include "JournalModel.h"
#include "LedgerFolderPlan.h"

#include "platform/FileAccess.h"
#include "storage/Journal.h"
#include "storage/LedgerRecovery.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace ledger;
using namespace platform;

namespace {

const std::string kDay = "Day.ini";
const std::string kPlayerDate = "PlayerDate.ini";
const std::string kGames = "Games.csv";
const std::vector<std::string> kDataFiles = {kDay, kPlayerDate, kGames};
const std::string kJournal = "Ledger.journal";
const std::string kUndone = "Ledger.undone";
const std::string kSetAsideBase = "Ledger.journal.2026-12-14_103000";
const std::vector<std::string> kTemporaryPrefixes = {".Day.ini.tmp-", ".PlayerDate.ini.tmp-",
                                                     ".Games.csv.tmp-", ".Ledger.journal.tmp-"};

LocalDateTime FixedNow() {
    return {2026, 12, 14, 10, 30, 0};
}

// ---- the folder ------------------------------------------------------------

// A folder of its own for this process, on a memory file system when there
// is one: every input builds and removes a whole tree.
const std::string& Root() {
    // Never destroyed: the removal at exit runs after static destructors.
    static const std::string* const kRoot = [] {
        std::string base = "/dev/shm";
        if (::access(base.c_str(), W_OK) != 0) {
            const char* tmp = std::getenv("TMPDIR");
            base = tmp ? tmp : "/tmp";
        }
        // Folders of earlier runs that failed a check (and so never removed
        // theirs) go when their process is gone.
        const std::string prefix = "jansettle-fuzz-recovery-";
        for (const auto& entry : std::filesystem::directory_iterator(base)) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with(prefix) &&
                ::access(("/proc/" + name.substr(prefix.size())).c_str(), F_OK) != 0)
                std::filesystem::remove_all(entry.path());
        }
        base += "/" + prefix + std::to_string(::getpid());
        std::filesystem::remove_all(base);
        std::filesystem::create_directories(base);
        char resolved[PATH_MAX];
        if (::realpath(base.c_str(), resolved) == nullptr)
            std::abort();
        std::atexit([] { std::filesystem::remove_all(Root()); });
        return new std::string(std::string(resolved) + "/");
    }();
    return *kRoot;
}

void Fail(const std::string& what) {
    std::fprintf(stderr, "cannot build the folder: %s (errno %d)\n", what.c_str(), errno);
    std::abort();
}

void WriteFile(const std::string& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != ssize_t(bytes.size()) ||
        ::close(fd) != 0)
        Fail(path);
}

void MakeLink(const std::string& target, const std::string& path) {
    if (::symlink(target.c_str(), path.c_str()) != 0)
        Fail(path);
}

void MakeFolder(const std::string& path) {
    if (::mkdir(path.c_str(), 0755) != 0)
        Fail(path);
}

void MakeFifo(const std::string& path) {
    if (::mkfifo(path.c_str(), 0644) != 0)
        Fail(path);
}

// The identity a change records of the file at path (a link followed).
std::uint64_t InodeOf(const std::string& path) {
    return LastingIdentityOf(path);
}

// A file that the data file links to lies beside the data folder.
std::string TargetName(const std::string& dataFile) {
    return dataFile == kDay          ? "day-target"
           : dataFile == kPlayerDate ? "player-target"
                                     : "games-target";
}

void MakeDataFile(DataFileKind kind, const std::string& name, const std::string& bytes) {
    const std::string path = Root() + "data/" + name;
    const std::string target = Root() + "outside/" + TargetName(name);
    switch (kind) {
    case DataFileKind::Bytes:
        WriteFile(path, bytes);
        break;
    case DataFileKind::LinkOutside:
        WriteFile(target, bytes);
        MakeLink(target, path);
        break;
    case DataFileKind::Fifo:
        MakeFifo(path);
        break;
    case DataFileKind::Directory:
        MakeFolder(path);
        WriteFile(path + "/inside", "inside");
        break;
    case DataFileKind::DanglingLink:
        MakeLink(Root() + "outside/missing-" + TargetName(name), path);
        break;
    case DataFileKind::ReadOnly:
        WriteFile(path, bytes);
        if (::chmod(path.c_str(), 0444) != 0)
            Fail(path);
        break;
    case DataFileKind::Absent:
    case DataFileKind::Count:
        break;
    }
}

std::optional<std::string> BytesOf(const FolderPlan& plan, StateSource source) {
    switch (source) {
    case StateSource::Day:
        return plan.dayBytes;
    case StateSource::PlayerDate:
        return plan.playerDateBytes;
    case StateSource::Games:
        return plan.gamesBytes;
    case StateSource::Other:
        return plan.otherBytes;
    case StateSource::Spare:
        return plan.spareBytes;
    case StateSource::Extra:
        return plan.extraBytes;
    case StateSource::None:
    case StateSource::Count:
        break;
    }
    return std::nullopt;
}

std::uint64_t PickInode(InodeSource source, std::uint64_t actual) {
    switch (source) {
    case InodeSource::Actual:
        return actual;
    case InodeSource::Wrong:
        return actual + 1000003;
    case InodeSource::Unknown:
    case InodeSource::Count:
        break;
    }
    return 0;
}

// The journal of the plan's entries, over the data files as they were made:
// an after state may record the inode a data file really has.
std::string BuildJournal(const FolderPlan& plan, std::uint64_t ownInode) {
    Journal journal;
    journal.operation = plan.operation;
    journal.identity = PickInode(plan.journalInode, ownInode);
    for (const EntryPlan& entry : plan.entries) {
        const std::string name = entry.name == EntryName::Day          ? kDay
                                 : entry.name == EntryName::PlayerDate ? kPlayerDate
                                 : entry.name == EntryName::Games      ? kGames
                                                                       : "notes.txt";
        const std::optional<std::string> before = BytesOf(plan, entry.before);
        const std::optional<std::string> after = BytesOf(plan, entry.after);
        const std::uint64_t inode = PickInode(entry.afterInode, InodeOf(Root() + "data/" + name));
        if (entry.kind == ChangeKind::End) {
            // A file's end changed in place, appended to or cut: it exists
            // in both states.
            const std::string from = before.value_or(""), to = after.value_or("");
            const std::size_t offset = std::min(from.size(), to.size());
            journal.entries.push_back(EndChangeEntry(name, offset,
                                                     std::string_view(from).substr(offset),
                                                     std::string_view(to).substr(offset), inode));
            continue;
        }
        journal.entries.push_back(
            {name, ModelState(before, plan.format), ModelState(after, plan.format, inode), before});
    }
    return plan.format == JournalFormat::Current
               ? EncodeJournal(journal)
               : ModelJournalBytes(journal, JournalFormat::Previous);
}

std::string Damaged(const FolderPlan& plan, std::string bytes) {
    const std::size_t at = plan.damageAt % (bytes.size() + 1);
    switch (plan.damageKind) {
    case Damage::ByteChanged:
        if (at < bytes.size())
            bytes[at] = static_cast<char>(bytes[at] ^ (plan.damageByte | 1));
        break;
    case Damage::Cut:
        bytes.resize(at);
        break;
    case Damage::BytesAdded:
        bytes.insert(at, 1, static_cast<char>(plan.damageByte));
        break;
    case Damage::None:
    case Damage::Count:
        break;
    }
    return bytes;
}

// A built journal written where it lies, its own inode known once it exists.
// The identity is the one a change records (LastingIdentity), not the bare
// inode number: with that, no built journal was ever the folder's own.
void WriteBuiltJournal(const FolderPlan& plan, const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        Fail(path);
    const std::string bytes = Damaged(plan, BuildJournal(plan, InodeOf(path)));
    if (::write(fd, bytes.data(), bytes.size()) != ssize_t(bytes.size()) || ::close(fd) != 0)
        Fail(path);
}

void BuildFolder(const FolderPlan& plan) {
    const std::string data = Root() + "data/";
    const std::string outside = Root() + "outside/";
    MakeFolder(data);
    MakeFolder(outside);
    // Bystanders: files that recovery may never touch. A journal may
    // name notes.txt, and its bytes may be one of the journal's states.
    WriteFile(data + "notes.txt", plan.otherBytes);
    WriteFile(data + ".hidden", "not a temporary file");
    WriteFile(data + ".Day.ini.tmp", "not a temporary file either");
    WriteFile(outside + "notes.txt", "notes");
    WriteFile(outside + ".notes.txt.tmp-1", "not a save of a data file");

    MakeDataFile(plan.day, kDay, plan.dayBytes);
    MakeDataFile(plan.playerDate, kPlayerDate, plan.playerDateBytes);
    MakeDataFile(plan.games, kGames, plan.gamesBytes);

    switch (plan.journal) {
    case JournalKind::Raw:
        WriteFile(data + kJournal, plan.spareBytes);
        break;
    case JournalKind::Built:
        WriteBuiltJournal(plan, data + kJournal);
        break;
    case JournalKind::LinkOutside:
        WriteBuiltJournal(plan, outside + "journal-target");
        MakeLink(outside + "journal-target", data + kJournal);
        break;
    case JournalKind::Directory:
        MakeFolder(data + kJournal);
        WriteFile(data + kJournal + "/inside", "inside");
        break;
    case JournalKind::Fifo:
        MakeFifo(data + kJournal);
        break;
    case JournalKind::Absent:
    case JournalKind::Count:
        break;
    }

    struct stat st {};
    switch (plan.undone) {
    case UndoneKind::Bytes:
        WriteFile(data + kUndone, plan.otherBytes);
        break;
    case UndoneKind::CopyOfJournal:
        WriteFile(data + kUndone, BuildJournal(plan, 0));
        break;
    case UndoneKind::Directory:
        MakeFolder(data + kUndone);
        break;
    case UndoneKind::HardLinkToJournal:
        // rename(2) from one name of a file to another name of the same file
        // does nothing and succeeds: recovery must still see the journal's
        // name gone (tests/fuzz/findings/recovery-undone-is-a-hard-link-of-the-journal).
        if (::lstat((data + kJournal).c_str(), &st) == 0 && !S_ISDIR(st.st_mode) &&
            ::link((data + kJournal).c_str(), (data + kUndone).c_str()) != 0)
            Fail(data + kUndone);
        break;
    case UndoneKind::Absent:
    case UndoneKind::Count:
        break;
    }

    for (std::size_t i = 0; i < plan.taken.size(); ++i) {
        const std::string name = data + kSetAsideBase + (i == 0 ? "" : "-" + std::to_string(i + 1));
        switch (plan.taken[i]) {
        case TakenKind::File:
            WriteFile(name, "kept " + std::to_string(i));
            break;
        case TakenKind::Directory:
            MakeFolder(name);
            break;
        case TakenKind::Link:
        case TakenKind::Count:
            MakeLink(outside + "notes.txt", name);
            break;
        case TakenKind::DanglingLink:
            MakeLink(outside + "missing-kept-journal", name);
            break;
        }
    }

    const std::uint16_t temporaries = plan.temporaries;
    if (temporaries & DayTemporary)
        WriteFile(data + ".Day.ini.tmp-4242-1", "torn day sheet");
    if (temporaries & PlayerDateTemporary)
        WriteFile(data + ".PlayerDate.ini.tmp-4242-2", "torn totals");
    if (temporaries & JournalTemporary)
        WriteFile(data + ".Ledger.journal.tmp-4242-3", "jansettle journal 3\n");
    if (temporaries & TemporaryDirectory)
        MakeFolder(data + ".Day.ini.tmp-4242-dir");
    if (temporaries & DayTargetTemporary)
        WriteFile(outside + ".day-target.tmp-4242-5", "torn day sheet");
    if (temporaries & PlayerTargetTemporary)
        WriteFile(outside + ".player-target.tmp-4242-6", "torn totals");
    if (temporaries & TemporaryLink)
        MakeLink(outside + "notes.txt", data + ".PlayerDate.ini.tmp-4242-link");
    if (temporaries & GamesTemporary)
        WriteFile(data + ".Games.csv.tmp-4242-7", "torn record");
    if (temporaries & GamesTargetTemporary)
        WriteFile(outside + ".games-target.tmp-4242-8", "torn record");
}

// The real calls, but the Nth one fails as a full disk or a failing device
// would make it fail. A failing close still closes, as close(2) does.
class FailingOps : public FileOps {
public:
    explicit FailingOps(int failAt) : failAt_(failAt) {}

    int Open(const char* path, int flags, mode_t mode) override {
        return Fails() ? -1 : FileOps::Open(path, flags, mode);
    }
    ssize_t Write(int fd, const void* data, std::size_t size) override {
        return Fails() ? -1 : FileOps::Write(fd, data, size);
    }
    int Fsync(int fd) override { return Fails() ? -1 : FileOps::Fsync(fd); }
    int Close(int fd) override {
        const bool fails = Fails();
        const int result = FileOps::Close(fd);
        if (fails)
            errno = failAt_ % 2 == 1 ? EIO : ENOSPC;
        return fails ? -1 : result;
    }
    int Rename(const char* from, const char* to) override {
        return Fails() ? -1 : FileOps::Rename(from, to);
    }
    int Unlink(const char* path) override { return Fails() ? -1 : FileOps::Unlink(path); }
    int Ftruncate(int fd, off_t length) override {
        return Fails() ? -1 : FileOps::Ftruncate(fd, length);
    }

private:
    bool Fails() {
        if (++calls_ != failAt_)
            return false;
        errno = failAt_ % 2 == 1 ? EIO : ENOSPC;
        return true;
    }

    int failAt_;
    int calls_ = 0;
};

// ---- what is there ---------------------------------------------------------

struct Node {
    enum class Type { Regular, Link, Fifo, Folder, Other };
    Type what = Type::Other;
    ino_t inode = 0;
    std::uint64_t identity = 0; // LastingIdentity, of a regular file
    mode_t mode = 0;            // permission bits
    std::string bytes;          // of a regular file
    std::string link;           // what a link names
    bool operator==(const Node&) const = default;
};

// Every name under the root, by its path below it ("data/Day.ini"); no link
// followed, no FIFO opened.
using Tree = std::map<std::string, Node>;

void Walk(const std::string& below, Tree& tree) {
    std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir((Root() + below).c_str()), ::closedir);
    if (!listing)
        Fail(below);
    std::vector<std::string> folders;
    while (const dirent* entry = ::readdir(listing.get())) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        const std::string path = below + name;
        struct stat st {};
        if (::lstat((Root() + path).c_str(), &st) != 0)
            Fail(path);
        Node node;
        node.inode = st.st_ino;
        node.identity = S_ISREG(st.st_mode) ? LastingIdentityOf(Root() + path) : 0;
        node.mode = st.st_mode & 07777;
        if (S_ISREG(st.st_mode)) {
            node.what = Node::Type::Regular;
            const auto bytes = std::filesystem::file_size(Root() + path);
            node.bytes.resize(bytes);
            const int fd = ::open((Root() + path).c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0 || ::read(fd, node.bytes.data(), bytes) != ssize_t(bytes))
                Fail(path);
            ::close(fd);
        } else if (S_ISLNK(st.st_mode)) {
            node.what = Node::Type::Link;
            char target[PATH_MAX];
            const ssize_t size = ::readlink((Root() + path).c_str(), target, sizeof target);
            if (size < 0)
                Fail(path);
            node.link.assign(target, static_cast<std::size_t>(size));
        } else if (S_ISFIFO(st.st_mode)) {
            node.what = Node::Type::Fifo;
        } else if (S_ISDIR(st.st_mode)) {
            node.what = Node::Type::Folder;
            folders.push_back(path + "/");
        }
        tree[path] = node;
    }
    listing.reset();
    for (const std::string& folder : folders)
        Walk(folder, tree);
}

Tree Snapshot() {
    Tree tree;
    Walk("", tree);
    return tree;
}

const Node* Find(const Tree& tree, const std::string& path) {
    const auto found = tree.find(path);
    return found == tree.end() ? nullptr : &found->second;
}

bool Same(const Node* a, const Node* b) {
    return a == b || (a && b && *a == *b);
}

std::string Show(const Node* node) {
    if (!node)
        return "(none)";
    switch (node->what) {
    case Node::Type::Regular:
        return "file #" + std::to_string(node->inode) + " \"" + Escaped(node->bytes) + "\"";
    case Node::Type::Link:
        return "link #" + std::to_string(node->inode) + " to " + node->link;
    case Node::Type::Fifo:
        return "FIFO #" + std::to_string(node->inode);
    case Node::Type::Folder:
        return "folder #" + std::to_string(node->inode);
    case Node::Type::Other:
        break;
    }
    return "other #" + std::to_string(node->inode);
}

std::string Show(const Tree& tree) {
    std::string out;
    for (const auto& [path, node] : tree)
        out += "  " + path + ": " + Show(&node) + "\n";
    return out;
}

// ---- the checks ------------------------------------------------------------

struct Run {
    const FolderPlan& plan;
    Tree before;
    Tree after;
    std::optional<LedgerRecovery> result; // nullopt: RecoveryError
    std::string error;

    std::string Report() const {
        std::string out = "before:\n" + Show(before) + "after:\n" + Show(after);
        if (!result)
            return out + "RecoveryError: " + error;
        return out + "outcome " + std::to_string(int(result->outcome)) + ", reason " +
               std::to_string(int(result->reason)) + ", set aside as \"" + result->setAsideName +
               "\", told: " + DescribeRecovery(*result);
    }

    void Check(bool holds, const char* property) const {
        Require(holds, property, [this] { return Report(); });
    }
};

// A file of the folder as recovery reads it: through a link, a folder as no
// file; unreadable when it is a FIFO.
struct Content {
    bool readable = true;
    std::optional<std::string> bytes;
    std::uint64_t identity = 0; // of the file read
};

Content ContentOf(const Tree& tree, const std::string& name) {
    const Node* node = Find(tree, "data/" + name);
    if (node && node->what == Node::Type::Link)
        node =
            node->link.starts_with(Root()) ? Find(tree, node->link.substr(Root().size())) : nullptr;
    if (!node || node->what == Node::Type::Folder)
        return {};
    if (node->what != Node::Type::Regular)
        return {false, std::nullopt, 0};
    return {true, node->bytes, node->identity};
}

// The bytes a data file may be put back to: those the intact entries for it
// in the journal that was in the folder put there. An entry of a change of
// the file's end cuts the file where the change began and writes the old end
// after it; only a file at least that long is ever cut.
std::vector<std::optional<std::string>> PutBackBytes(const Run& run, const std::string& name) {
    std::vector<std::optional<std::string>> bytes;
    const Node* journal = Find(run.before, "data/" + kJournal);
    if (!journal || journal->what != Node::Type::Regular)
        return bytes;
    const Content was = ContentOf(run.before, name);
    for (const JournalEntryReading& entry : ReadJournalBytes(journal->bytes).entries) {
        if (!entry.entry || !entry.bytesIntact || entry.entry->fileName != name)
            continue;
        if (entry.entry->kind != ChangeKind::End) {
            bytes.push_back(entry.entry->beforeBytes);
        } else if (was.bytes && entry.entry->endOffset <= was.bytes->size()) {
            bytes.push_back(was.bytes->substr(0, entry.entry->endOffset) +
                            entry.entry->beforeBytes.value_or(""));
        }
    }
    return bytes;
}

// Checks one data file; returns whether it (or the file its link names) changed.
bool CheckDataFile(const Run& run, const std::string& name, DataFileKind kind) {
    const std::string path = "data/" + name;
    const Node* was = Find(run.before, path);
    const Node* now = Find(run.after, path);
    const std::vector<std::optional<std::string>> allowed = PutBackBytes(run, name);
    const auto mayHold = [&](const Node* node) {
        const std::optional<std::string> bytes =
            node ? std::optional(node->bytes) : std::optional<std::string>();
        if (node && node->what != Node::Type::Regular)
            return false;
        return std::find(allowed.begin(), allowed.end(), bytes) != allowed.end();
    };

    if (kind == DataFileKind::LinkOutside) {
        // Saved through the link, as every save of the file is: the link stays
        // (or goes, when the file did not exist before the change), and the
        // file it names holds its bytes or the put-back ones.
        const std::string target = "outside/" + TargetName(name);
        const Node* targetWas = Find(run.before, target);
        const Node* targetNow = Find(run.after, target);
        run.Check(Same(was, now) || (!now && mayHold(nullptr)),
                  "a data file's link stays, or goes only to put back a file that was not there");
        run.Check(Same(targetWas, targetNow) || mayHold(targetNow),
                  "the file a data file's link names gets only the journal's before bytes");
        run.Check(!targetWas || !targetNow || targetWas->mode == targetNow->mode,
                  "a file put back keeps its permission bits");
        return !Same(was, now) || !Same(targetWas, targetNow);
    }
    if (kind == DataFileKind::Fifo || kind == DataFileKind::Directory) {
        run.Check(Same(was, now), "a data file that is a FIFO or a folder is left as it is");
        return false;
    }
    run.Check(Same(was, now) || mayHold(now),
              "a data file keeps its bytes or gets the journal's before bytes for it");
    run.Check(!was || !now || was->what != Node::Type::Regular || was->mode == now->mode,
              "a file put back keeps its permission bits");
    return !Same(was, now);
}

bool IsTemporaryName(const std::string& name) {
    for (const std::string& prefix : kTemporaryPrefixes) {
        if (name.starts_with(prefix))
            return true;
    }
    return false;
}

// A journal is played back only onto the files its own change wrote: each
// file it names held its before or its after state, and a file written held
// the after state.
void CheckPlayedBackOntoItsChange(const Run& run, const std::vector<std::string>& changed) {
    if (changed.empty())
        return;
    const Node* journal = Find(run.before, "data/" + kJournal);
    run.Check(journal && journal->what == Node::Type::Regular,
              "a data file changes only by a journal's put back");
    const JournalReading reading = ReadJournalBytes(journal->bytes);
    run.Check(reading.identity == 0 || reading.identity == journal->identity,
              "a journal that names another inode than its own is never played back");
    for (const JournalEntryReading& entry : reading.entries) {
        run.Check(entry.entry.has_value(), "a journal with a damaged record is never played back");
        const Content was = ContentOf(run.before, entry.entry->fileName);
        run.Check(was.readable && (entry.entry->InState(entry.entry->before, was.bytes) ||
                                   entry.entry->InState(entry.entry->after, was.bytes)),
                  "a journal is played back only when every file it names holds its before or "
                  "its after state");
    }
    for (const std::string& name : changed) {
        const Content was = ContentOf(run.before, name);
        bool fromAfter = false;
        for (const JournalEntryReading& entry : reading.entries) {
            const FileState& after = entry.entry->after;
            fromAfter = fromAfter ||
                        (entry.entry->fileName == name && entry.entry->InState(after, was.bytes) &&
                         (after.identity == 0 || after.identity == was.identity));
        }
        run.Check(fromAfter, "a data file is put back only from the after state of its entry, "
                             "in the file that change wrote");
    }
}

// A journal rolled back leaves every file it names in its before state.
void CheckRolledBackWhole(const Run& run, const std::string& movedTo) {
    const Node* journal = Find(run.before, "data/" + kJournal);
    if (!run.result || run.result->outcome != RecoveryOutcome::RolledBack || !journal ||
        movedTo.empty())
        return;
    for (const JournalEntryReading& entry : ReadJournalBytes(journal->bytes).entries) {
        run.Check(entry.entry &&
                      entry.entry->InState(entry.entry->before,
                                           ContentOf(run.after, entry.entry->fileName).bytes),
                  "after a roll back every file the journal names holds its before state");
    }
}

void CheckRun(const Run& run) {
    const FolderPlan& plan = run.plan;
    std::vector<std::string> changed;
    for (const auto& [name, kind] :
         {std::pair(kDay, plan.day), std::pair(kPlayerDate, plan.playerDate),
          std::pair(kGames, plan.games)}) {
        if (CheckDataFile(run, name, kind))
            changed.push_back(name);
    }
    run.Check(changed.empty() || !run.result || run.result->outcome == RecoveryOutcome::RolledBack,
              "a data file changes only when recovery rolls back (or fails midway)");
    CheckPlayedBackOntoItsChange(run, changed);

    // Where the journal went: still there, or under exactly one new name
    // (the undone change's may have been there before) with its inode, kind
    // and bytes.
    const Node* journal = Find(run.before, "data/" + kJournal);
    std::string movedTo;
    if (journal && !Same(journal, Find(run.after, "data/" + kJournal))) {
        // A name that was the journal's already (a hard link) counts only
        // when it is the only one left.
        for (const bool alsoOldNames : {false, true}) {
            for (const auto& [path, node] : run.after) {
                if (!path.starts_with("data/") || path.find('/', 5) != std::string::npos)
                    continue;
                const Node* was = Find(run.before, path);
                if (node == *journal && (alsoOldNames || !was || !(*was == node)))
                    movedTo = path.substr(5);
            }
            if (!movedTo.empty())
                break;
        }
        run.Check(!movedTo.empty(), "a journal is never gone without a trace");
        run.Check(movedTo == kUndone || !Find(run.before, "data/" + movedTo),
                  "a journal never takes the place of a kept journal or any other file");
        run.Check(movedTo == kUndone || movedTo.starts_with(kJournal + "."),
                  "a journal moves only to a set-aside name or to the undone change");
        run.Check(!Find(run.after, "data/" + kJournal),
                  "nothing takes the place of a journal that moved");
    }
    CheckRolledBackWhole(run, movedTo);
    if (!run.result) {
        run.Check(journal && movedTo.empty(),
                  "recovery fails only over a journal, and leaves it where it was");
    } else if (journal) {
        const LedgerRecovery& result = *run.result;
        run.Check(!movedTo.empty(), "a journal is dealt with when recovery finishes");
        run.Check(!DescribeRecovery(result).empty(), "the user is told when a journal moved");
        if (movedTo == kUndone) {
            run.Check(result.outcome == RecoveryOutcome::RolledBack && result.setAsideName.empty(),
                      "a journal becomes the undone change only when it was rolled back");
            // The undone change is deleted once told; a damaged journal is kept.
            run.Check(journal->what == Node::Type::Regular &&
                          ReadJournalBytes(journal->bytes).whole,
                      "only a whole journal becomes the undone change");
        } else {
            run.Check(result.outcome != RecoveryOutcome::Clean && result.setAsideName == movedTo,
                      "a journal set aside is told under the name it is kept as");
        }
    } else {
        run.Check(run.result->outcome != RecoveryOutcome::JournalSetAside &&
                      run.result->setAsideName.empty(),
                  "no journal is said to be set aside when there was none");
    }

    // Every other name under the root, in the folder and beside it.
    const auto linkedTo = [&](const std::string& target) {
        return (target == "day-target" && plan.day == DataFileKind::LinkOutside) ||
               (target == "player-target" && plan.playerDate == DataFileKind::LinkOutside) ||
               (target == "games-target" && plan.games == DataFileKind::LinkOutside);
    };
    const auto judgedElsewhere = [&](const std::string& path) {
        for (const std::string& name : kDataFiles) {
            if (path == "data/" + name || path.starts_with("data/" + name + "/"))
                return true;
        }
        return (path == "outside/day-target" && plan.day == DataFileKind::LinkOutside) ||
               (path == "outside/player-target" && plan.playerDate == DataFileKind::LinkOutside) ||
               (path == "outside/games-target" && plan.games == DataFileKind::LinkOutside);
    };
    // A path before recovery, where it is expected after: a journal's
    // contents move with it.
    const auto expectedAt = [&](const std::string& path) {
        const std::string inside = "data/" + kJournal + "/";
        if (!movedTo.empty() && path.starts_with(inside))
            return "data/" + movedTo + "/" + path.substr(inside.size());
        return path;
    };
    for (const auto& [path, node] : run.before) {
        if (judgedElsewhere(path) || path == "data/" + kJournal)
            continue;
        const Node* now = Find(run.after, expectedAt(path));
        if (path == "data/" + kUndone && movedTo == kUndone)
            continue;
        const std::string name = path.substr(path.rfind('/') + 1);
        if (!now && path.starts_with("data/") && path.find('/', 5) == std::string::npos &&
            IsTemporaryName(name))
            continue; // a temporary file of an interrupted save, removed
        if (!now && path.starts_with("outside/.") &&
            linkedTo(name.substr(1, name.find(".tmp-") - 1)) &&
            name.find(".tmp-") != std::string::npos)
            continue; // the same, beside the file a data file's link names
        run.Check(Same(&node, now), "no other file in the folder or beside it changes");
        if (run.result && now && IsTemporaryName(name) && path.starts_with("data/")) {
            const std::vector<std::string>& left = run.result->temporaryFilesLeft;
            run.Check(std::find(left.begin(), left.end(), Root() + path) != left.end(),
                      "a temporary file that stays is reported");
        }
    }
    for (const auto& [path, node] : run.after) {
        if (judgedElsewhere(path) || Find(run.before, path))
            continue;
        const bool journalsPlace = !movedTo.empty() && (path == "data/" + movedTo ||
                                                        path.starts_with("data/" + movedTo + "/"));
        run.Check(journalsPlace, "no file appears but the journal under its new name");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const FolderPlan plan = DecodePlan(std::string_view(reinterpret_cast<const char*>(data), size));
    std::filesystem::remove_all(Root() + "data");
    std::filesystem::remove_all(Root() + "outside");
    BuildFolder(plan);

    Run run{plan, Snapshot(), {}, std::nullopt, {}};
    try {
        FailingOps ops(plan.failingCall);
        run.result = RecoverLedgerFolder(Root() + "data/", FixedNow, ops);
    } catch (const RecoveryError& error) {
        run.error = error.what();
    }
    run.after = Snapshot();
    // For replaying an input by hand: what recovery found and did.
    static const bool kShow = std::getenv("RECOVERY_FUZZ_SHOW") != nullptr;
    if (kShow)
        std::fprintf(stderr, "%s\n", run.Report().c_str());
    CheckRun(run);

    std::filesystem::remove_all(Root() + "data");
    std::filesystem::remove_all(Root() + "outside");
    return 0;
}
