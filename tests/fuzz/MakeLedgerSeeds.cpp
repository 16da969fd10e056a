// Writes the seed corpora of the journal and recovery targets:
//   make_ledger_seeds <repository root>
// into tests/fuzz/corpus/journal/ and tests/fuzz/corpus/recovery/. The seeds
// are committed; run it again only when the journal's layout or the recovery
// target's folder plan changes.
#include "JournalModel.h"
#include "LedgerFolderPlan.h"

#include "storage/Journal.h"

#include <cstdio>
#include <fstream>
#include <iterator>

namespace {

std::string root;

std::string ReadFixture(const std::string& name) {
    std::ifstream in(root + "/tests/ledger/fixtures/previous-release/" + name, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "missing fixture %s\n", name.c_str());
        std::exit(1);
    }
    return {std::istreambuf_iterator<char>(in), {}};
}

void Write(const std::string& target, const std::string& name, const std::string& bytes) {
    const std::string path = root + "/tests/fuzz/corpus/" + target + "/" + name;
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::exit(1);
    }
}

// A game booked on a running day sheet, in the data files' own form.
const std::string kDayBefore = "[2026/12/14_19:05]\r\n\x8d\x62=5\r\n\x89\xb3=-5\r\n\r\n";
const std::string kDayAfter =
    "[2026/12/14_19:05]\r\n\x8d\x62=2855\r\n\x89\xb3=495\r\n\x95\xb8=-1250\r\n\x92\x9a=-2100\r\n"
    "\r\n";
const std::string kTotalsBefore =
    "[Rule]\r\nRate=5\r\nHp=100\r\nUma=2\r\nOka=300\r\nFirst=1\r\n\r\n[Participant]\r\n"
    "\x8d\x62=5\r\n\x89\xb3=-5\r\n\r\n";
const std::string kTotalsAfter =
    "[Rule]\r\nRate=5\r\nHp=100\r\nUma=2\r\nOka=300\r\nFirst=1\r\n\r\n[Participant]\r\n"
    "\x8d\x62=2855\r\n\x89\xb3=495\r\n\x95\xb8=-1250\r\n\x92\x9a=-2100\r\n\r\n";

JournalEntry Entry(const std::string& file, const std::optional<std::string>& before,
                   const std::string& after, JournalFormat format, std::uint64_t inode = 0) {
    return {file, ModelState(before, format), ModelState(after, format, inode), before};
}

void WriteJournalSeeds() {
    const auto current = JournalFormat::Current;
    Write("journal", "booking.journal",
          EncodeJournal({LedgerOperation::BookGame,
                         912345,
                         {Entry("Day.ini", kDayBefore, kDayAfter, current, 912346),
                          Entry("PlayerDate.ini", kTotalsBefore, kTotalsAfter, current, 912347)}}));
    Write("journal", "take-back.journal",
          EncodeJournal({LedgerOperation::TakeBackGame,
                         0,
                         {Entry("Day.ini", kDayAfter, kDayBefore, current),
                          Entry("PlayerDate.ini", kTotalsAfter, kTotalsBefore, current)}}));
    Write("journal", "first-game.journal",
          EncodeJournal({LedgerOperation::BookGame,
                         77,
                         {Entry("Day.ini", std::nullopt, kDayAfter, current, 78),
                          Entry("PlayerDate.ini", kTotalsBefore, kTotalsAfter, current, 79)}}));
    Write("journal", "rules.journal",
          EncodeJournal({LedgerOperation::WriteRules,
                         5,
                         {Entry("PlayerDate.ini", std::string(), kTotalsBefore, current, 6)}}));
    Write("journal", "previous-release.journal", ReadFixture("Ledger.journal"));
    Write("journal", "previous-take-back.journal",
          ModelJournalBytes(
              {LedgerOperation::TakeBackGame,
               0,
               {Entry("Day.ini", kDayAfter, kDayBefore, JournalFormat::Previous),
                Entry("PlayerDate.ini", std::nullopt, kTotalsBefore, JournalFormat::Previous)}},
              JournalFormat::Previous));
}

// A booking's journal over files in the after state: put back.
FolderPlan Booking() {
    FolderPlan plan;
    plan.day = DataFileKind::Bytes;
    plan.playerDate = DataFileKind::Bytes;
    plan.journal = JournalKind::Built;
    plan.journalInode = InodeSource::Actual;
    plan.entries = {
        {EntryName::Day, StateSource::Other, StateSource::Day, InodeSource::Actual},
        {EntryName::PlayerDate, StateSource::Spare, StateSource::PlayerDate, InodeSource::Actual}};
    plan.dayBytes = kDayAfter;
    plan.playerDateBytes = kTotalsAfter;
    plan.otherBytes = kDayBefore;
    plan.spareBytes = kTotalsBefore;
    return plan;
}

void WriteRecoverySeeds() {
    const auto write = [](const std::string& name, const FolderPlan& plan) {
        Write("recovery", name, EncodePlan(plan));
    };
    write("booking-after", Booking());

    FolderPlan plan = Booking();
    plan.entries = {
        {EntryName::Day, StateSource::Day, StateSource::Other, InodeSource::Actual},
        {EntryName::PlayerDate, StateSource::PlayerDate, StateSource::Spare, InodeSource::Actual}};
    write("booking-before", plan);

    plan = Booking();
    plan.entries[1] = {EntryName::PlayerDate, StateSource::PlayerDate, StateSource::Spare,
                       InodeSource::Actual};
    write("booking-half-done", plan);

    plan = Booking();
    plan.entries = {
        {EntryName::Day, StateSource::Other, StateSource::Spare, InodeSource::Unknown},
        {EntryName::PlayerDate, StateSource::Spare, StateSource::Other, InodeSource::Unknown}};
    write("booking-newer-files", plan);

    for (const std::uint16_t at : {5, 30, 70, 200, 300, 520}) {
        plan = Booking();
        plan.damageKind = Damage::ByteChanged;
        plan.damageAt = at;
        plan.damageByte = 0x20;
        write("booking-damaged-at-" + std::to_string(at), plan);
    }
    plan = Booking();
    plan.damageKind = Damage::Cut;
    plan.damageAt = 400;
    write("booking-cut", plan);
    plan.damageKind = Damage::BytesAdded;
    plan.damageAt = 250;
    write("booking-byte-added", plan);

    plan = Booking();
    plan.journalInode = InodeSource::Wrong;
    write("booking-copied-journal", plan);
    plan = Booking();
    plan.entries[0].afterInode = InodeSource::Wrong;
    write("booking-day-sheet-of-another-inode", plan);
    plan = Booking();
    plan.journalInode = InodeSource::Unknown;
    plan.entries[0].afterInode = InodeSource::Unknown;
    plan.entries[1].afterInode = InodeSource::Unknown;
    write("booking-inodes-unknown", plan);

    plan = Booking();
    plan.operation = LedgerOperation::TakeBackGame;
    plan.entries.resize(1);
    write("take-back-day-sheet", plan);

    plan = Booking();
    plan.entries[0].before = StateSource::None;
    write("booking-first-day-sheet", plan);

    plan = Booking();
    plan.entries.push_back(
        {EntryName::Other, StateSource::None, StateSource::Other, InodeSource::Unknown});
    write("booking-names-another-file", plan);
    plan = Booking();
    plan.entries[1].name = EntryName::Day;
    write("booking-names-day-sheet-twice", plan);

    plan = Booking();
    plan.format = JournalFormat::Previous;
    plan.dayBytes = ReadFixture("Day.ini.after");
    plan.playerDateBytes = ReadFixture("PlayerDate.ini.after");
    plan.otherBytes = ReadFixture("Day.ini.before");
    plan.spareBytes = ReadFixture("PlayerDate.ini.before");
    write("previous-release", plan);
    plan.journal = JournalKind::Raw;
    plan.spareBytes = ReadFixture("Ledger.journal");
    write("previous-release-fixture", plan);

    plan = Booking();
    plan.journal = JournalKind::Raw;
    plan.spareBytes =
        EncodeJournal({LedgerOperation::BookGame,
                       0,
                       {Entry("Day.ini", kDayBefore, kDayAfter, JournalFormat::Current)}});
    write("raw-journal", plan);

    for (const auto& [name, kind] : {std::pair("journal-link", JournalKind::LinkOutside),
                                     std::pair("journal-folder", JournalKind::Directory),
                                     std::pair("journal-fifo", JournalKind::Fifo)}) {
        plan = Booking();
        plan.journal = kind;
        write(name, plan);
    }

    plan = Booking();
    plan.day = DataFileKind::LinkOutside;
    plan.temporaries = DayTargetTemporary | PlayerTargetTemporary;
    write("day-sheet-link", plan);
    plan.playerDate = DataFileKind::LinkOutside;
    write("both-links", plan);
    plan = Booking();
    plan.playerDate = DataFileKind::Fifo;
    write("totals-fifo", plan);
    plan.playerDate = DataFileKind::Directory;
    write("totals-folder", plan);
    plan = Booking();
    plan.day = DataFileKind::DanglingLink;
    plan.entries[0].after = StateSource::None;
    write("day-sheet-dangling-link", plan);
    plan.day = DataFileKind::Directory;
    write("day-sheet-folder", plan);
    plan.day = DataFileKind::Absent;
    write("day-sheet-absent", plan);

    plan = Booking();
    plan.undone = UndoneKind::CopyOfJournal;
    plan.taken = {TakenKind::File, TakenKind::Directory, TakenKind::DanglingLink};
    plan.temporaries = 0x7F;
    write("booking-undone-taken-temporaries", plan);
    plan.journalInode = InodeSource::Wrong;
    write("copied-journal-names-taken", plan);
    // A write-side call of the put back fails: the open, write, fsync,
    // close, rename of the first file's temporary file, then the folder's
    // sync, then the second file, then the journal's rename.
    for (const std::uint8_t call : {1, 3, 5, 6, 9, 14, 17}) {
        plan = Booking();
        plan.failingCall = call;
        write("booking-call-" + std::to_string(call) + "-fails", plan);
    }

    plan = Booking();
    plan.undone = UndoneKind::Directory;
    write("undone-is-a-folder", plan);
    plan.undone = UndoneKind::HardLinkToJournal;
    Write("../findings", "recovery-undone-is-a-hard-link-of-the-journal", EncodePlan(plan));
    plan = Booking();
    plan.day = DataFileKind::ReadOnly;
    write("day-sheet-read-only", plan);

    plan = Booking();
    plan.journal = JournalKind::Absent;
    plan.undone = UndoneKind::Bytes;
    plan.temporaries = 0x7F;
    write("no-journal-undone-temporaries", plan);
    plan.undone = UndoneKind::Absent;
    write("no-journal", plan);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_ledger_seeds <repository root>\n");
        return 2;
    }
    root = argv[1];
    WriteJournalSeeds();
    WriteRecoverySeeds();
    return 0;
}
