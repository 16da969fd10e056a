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
    plan.Day = DataFileKind::Bytes;
    plan.PlayerDate = DataFileKind::Bytes;
    plan.Journal = JournalKind::Built;
    plan.JournalInode = InodeSource::Actual;
    plan.Entries = {
        {EntryName::Day, StateSource::Other, StateSource::Day, InodeSource::Actual},
        {EntryName::PlayerDate, StateSource::Spare, StateSource::PlayerDate, InodeSource::Actual}};
    plan.DayBytes = kDayAfter;
    plan.PlayerDateBytes = kTotalsAfter;
    plan.OtherBytes = kDayBefore;
    plan.SpareBytes = kTotalsBefore;
    return plan;
}

void WriteRecoverySeeds() {
    const auto write = [](const std::string& name, const FolderPlan& plan) {
        Write("recovery", name, EncodePlan(plan));
    };
    write("booking-after", Booking());

    FolderPlan plan = Booking();
    plan.Entries = {
        {EntryName::Day, StateSource::Day, StateSource::Other, InodeSource::Actual},
        {EntryName::PlayerDate, StateSource::PlayerDate, StateSource::Spare, InodeSource::Actual}};
    write("booking-before", plan);

    plan = Booking();
    plan.Entries[1] = {EntryName::PlayerDate, StateSource::PlayerDate, StateSource::Spare,
                       InodeSource::Actual};
    write("booking-half-done", plan);

    plan = Booking();
    plan.Entries = {
        {EntryName::Day, StateSource::Other, StateSource::Spare, InodeSource::Unknown},
        {EntryName::PlayerDate, StateSource::Spare, StateSource::Other, InodeSource::Unknown}};
    write("booking-newer-files", plan);

    for (const std::uint16_t at : {5, 30, 70, 200, 300, 520}) {
        plan = Booking();
        plan.DamageKind = Damage::ByteChanged;
        plan.DamageAt = at;
        plan.DamageByte = 0x20;
        write("booking-damaged-at-" + std::to_string(at), plan);
    }
    plan = Booking();
    plan.DamageKind = Damage::Cut;
    plan.DamageAt = 400;
    write("booking-cut", plan);
    plan.DamageKind = Damage::BytesAdded;
    plan.DamageAt = 250;
    write("booking-byte-added", plan);

    plan = Booking();
    plan.JournalInode = InodeSource::Wrong;
    write("booking-copied-journal", plan);
    plan = Booking();
    plan.Entries[0].AfterInode = InodeSource::Wrong;
    write("booking-day-sheet-of-another-inode", plan);
    plan = Booking();
    plan.JournalInode = InodeSource::Unknown;
    plan.Entries[0].AfterInode = InodeSource::Unknown;
    plan.Entries[1].AfterInode = InodeSource::Unknown;
    write("booking-inodes-unknown", plan);

    plan = Booking();
    plan.Operation = LedgerOperation::TakeBackGame;
    plan.Entries.resize(1);
    write("take-back-day-sheet", plan);

    plan = Booking();
    plan.Entries[0].Before = StateSource::None;
    write("booking-first-day-sheet", plan);

    plan = Booking();
    plan.Entries.push_back(
        {EntryName::Other, StateSource::None, StateSource::Other, InodeSource::Unknown});
    write("booking-names-another-file", plan);
    plan = Booking();
    plan.Entries[1].Name = EntryName::Day;
    write("booking-names-day-sheet-twice", plan);

    plan = Booking();
    plan.Format = JournalFormat::Previous;
    plan.DayBytes = ReadFixture("Day.ini.after");
    plan.PlayerDateBytes = ReadFixture("PlayerDate.ini.after");
    plan.OtherBytes = ReadFixture("Day.ini.before");
    plan.SpareBytes = ReadFixture("PlayerDate.ini.before");
    write("previous-release", plan);
    plan.Journal = JournalKind::Raw;
    plan.SpareBytes = ReadFixture("Ledger.journal");
    write("previous-release-fixture", plan);

    plan = Booking();
    plan.Journal = JournalKind::Raw;
    plan.SpareBytes =
        EncodeJournal({LedgerOperation::BookGame,
                       0,
                       {Entry("Day.ini", kDayBefore, kDayAfter, JournalFormat::Current)}});
    write("raw-journal", plan);

    for (const auto& [name, kind] : {std::pair("journal-link", JournalKind::LinkOutside),
                                     std::pair("journal-folder", JournalKind::Directory),
                                     std::pair("journal-fifo", JournalKind::Fifo)}) {
        plan = Booking();
        plan.Journal = kind;
        write(name, plan);
    }

    plan = Booking();
    plan.Day = DataFileKind::LinkOutside;
    plan.Temporaries = kDayTargetTemporary | kPlayerTargetTemporary;
    write("day-sheet-link", plan);
    plan.PlayerDate = DataFileKind::LinkOutside;
    write("both-links", plan);
    plan = Booking();
    plan.PlayerDate = DataFileKind::Fifo;
    write("totals-fifo", plan);
    plan.PlayerDate = DataFileKind::Directory;
    write("totals-folder", plan);
    plan = Booking();
    plan.Day = DataFileKind::DanglingLink;
    plan.Entries[0].After = StateSource::None;
    write("day-sheet-dangling-link", plan);
    plan.Day = DataFileKind::Directory;
    write("day-sheet-folder", plan);
    plan.Day = DataFileKind::Absent;
    write("day-sheet-absent", plan);

    plan = Booking();
    plan.Undone = UndoneKind::CopyOfJournal;
    plan.Taken = {TakenKind::File, TakenKind::Directory, TakenKind::DanglingLink};
    plan.Temporaries = 0x7F;
    write("booking-undone-taken-temporaries", plan);
    plan.JournalInode = InodeSource::Wrong;
    write("copied-journal-names-taken", plan);
    // A write-side call of the put back fails: the open, write, fsync,
    // close, rename of the first file's temporary file, then the folder's
    // sync, then the second file, then the journal's rename.
    for (const std::uint8_t call : {1, 3, 5, 6, 9, 14, 17}) {
        plan = Booking();
        plan.FailingCall = call;
        write("booking-call-" + std::to_string(call) + "-fails", plan);
    }

    plan = Booking();
    plan.Undone = UndoneKind::Directory;
    write("undone-is-a-folder", plan);
    plan.Undone = UndoneKind::HardLinkToJournal;
    Write("../findings", "recovery-undone-is-a-hard-link-of-the-journal", EncodePlan(plan));
    plan = Booking();
    plan.Day = DataFileKind::ReadOnly;
    write("day-sheet-read-only", plan);

    plan = Booking();
    plan.Journal = JournalKind::Absent;
    plan.Undone = UndoneKind::Bytes;
    plan.Temporaries = 0x7F;
    write("no-journal-undone-temporaries", plan);
    plan.Undone = UndoneKind::Absent;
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
