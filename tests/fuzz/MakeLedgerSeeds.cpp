// Writes the seed corpora of the games record, journal and recovery targets:
//   make_ledger_seeds <repository root>
// into tests/fuzz/corpus/games_record/, journal/ and recovery/. The seeds are
// committed; run it again only when the record's or the journal's layout, or
// the games record target's input or the recovery target's folder plan
// changes.
#include "GamesRecordInput.h"
#include "JournalModel.h"
#include "LedgerFolderPlan.h"

#include "storage/CsvField.h"
#include "storage/GamesRecord.h"
#include "storage/Journal.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <utility>

using namespace ledger;

namespace {

// Set by main before the first seed is written; the paths of fixtures and seeds both start from
// it.
std::string root;

// Opened in binary so that the CR LF line ends and the hashes come through unchanged. A missing
// fixture ends the program, with the seeds written so far left in place.
std::string ReadFixture(const std::string& name) {
    std::ifstream in(root + "/tests/ledger/fixtures/previous-release/" + name, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "missing fixture %s\n", name.c_str());
        std::exit(1);
    }
    return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces a seed of the same name but creates no folder, so the target's folder has to exist. A
// failed open leaves the stream in a failed state, so the test after the write catches it too.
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

// The games record before and after the booking: the game is a line added at
// its end.
RecordedGame RecordGame(std::int32_t number, const std::string& time,
                        const std::array<std::string, 4>& names) {
    // Points, amounts and rules are the same for every game made here; games differ in their
    // number, time and names alone.
    RecordedGame game;
    game.daySheetKey = "2026/12/14_19:05";
    game.number = number;
    game.date = "2026/12/14";
    game.time = time;
    game.rules = {5, 5000, 10000, 30000, 100};
    const std::int32_t points[] = {45200, 30100, 14700, 10000};
    const std::int32_t amounts[] = {2850, 495, -1250, -2100};
    for (std::size_t seat = 0; seat < 4; ++seat)
        game.seats[seat] = {names[seat], points[seat], seat == 0 ? 2 : -1,
                            static_cast<std::int32_t>(seat + 1), amounts[seat]};
    return game;
}
// 甲 乙 丙 丁, and names a spreadsheet quotes: 佐藤,一郎 and 田中"ジョー".
const std::array<std::string, 4> kNames = {"\x8d\x62", "\x89\xb3", "\x95\xb8", "\x92\x9a"};
// The third name ends in byte 0x5C, an ASCII backslash to code that looks at bytes one by one, and
// the fourth begins like a spreadsheet formula.
const std::array<std::string, 4> kQuotedNames = {"\x8d\xb2\x93\xa1,\x88\xea\x98\x59",
                                                 "\x93\x63\x92\x86\"\x83\x57\x83\x87\x81\x5b\"",
                                                 "\x95\x5c", "=SUM(1)"};
const RecordedGame kFirstGame = RecordGame(1, "19:41:07", kNames);
const RecordedGame kSecondGame = RecordGame(2, "20:02:55", kQuotedNames);
// These constants are initialized in the order they are written, so the two games must stand above
// the records built from them. kGamesAfter begins with all of kGamesBefore, which is what lets a
// journal entry describe the booking as a change of the end.
const std::string kGamesBefore = GamesRecordHeader() + GameRecordLine(kFirstGame);
const std::string kGamesAfter = kGamesBefore + GameRecordLine(kSecondGame);

// The before bytes go in twice, hashed in the before state and whole at the end. The inode belongs
// to the after state; the before state keeps 0.
JournalEntry Entry(const std::string& file, const std::optional<std::string>& before,
                   const std::string& after, JournalFormat format, std::uint64_t inode = 0) {
    return {file, ModelState(before, format), ModelState(after, format, inode), before};
}

// The games record target: a game to book, after records as the program
// writes them, as a spreadsheet saves them again and as hand edits or a cut
// leave them.
void WriteGamesRecordSeeds() {
    const auto write = [](const std::string& name, const RecordedGame& game,
                          const std::string& record) {
        Write("games_record", name, EncodeGamesRecordInput({game, record}));
    };
    const RecordedGame third = RecordGame(3, "9:05:00", kQuotedNames);
    const std::string first = GameRecordLine(kFirstGame);
    const std::string second = GameRecordLine(kSecondGame);
    // Expects one line ending in CR LF and removes the CR: from the four bytes "ab\r\n" it erases
    // the one at index 2.
    const auto withLf = [](std::string line) {
        line.erase(line.size() - 2, 1);
        return line;
    };
    const auto everyFieldQuoted = [](const std::string& line) {
        return EveryFieldQuoted(line).value();
    };

    // Skips the encoder, so the target gets an input of no bytes at all.
    Write("games_record", "empty", "");
    write("written", third, kGamesAfter);
    write("first-game", kFirstGame, "");
    write("lf-last-line-without-end", third,
          withLf(GamesRecordHeader()) + withLf(first) + second.substr(0, second.size() - 2));
    write("byte-order-mark", third, "\xEF\xBB\xBF" + kGamesAfter);
    write("every-field-quoted", third,
          everyFieldQuoted(GamesRecordHeader()) + everyFieldQuoted(first) +
              everyFieldQuoted(second));
    std::string open = second;
    // Drops the first quote that stands before a comma, the closing one of a quoted field, so that
    // the field runs on into what follows. If the line had no such quote, erase would throw.
    open.erase(open.find("\","), 1);
    write("quote-left-open", third, GamesRecordHeader() + open + first);
    // Keeps the opening quote and the four bytes after it, so the record ends while the quote is
    // still open.
    write("cut-inside-a-quoted-name", third,
          kGamesBefore + second.substr(0, second.find("\"") + 5));
    // Takes off the final LF, which leaves the CR before it as the last byte.
    write("lone-cr", third, kGamesBefore.substr(0, kGamesBefore.size() - 1));
    write("taken-back", third, kGamesAfter + TakenBackRecordLine(kFirstGame));
    write("notes-typed-below", third, kGamesAfter + "\x8d\x87\x8c\x76,,,\r\n\r\n");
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
    // A before value of nullopt means that the file did not exist. The rules seed below passes an
    // empty string instead, a file that exists with no content. Neither adds before bytes, but
    // their exists bytes are 0 and 1.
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
    // The format is named both in the entries and in the call, and the two must agree: it picks
    // the hash in each state and, in the layout, how many bytes of that hash are written.
    Write("journal", "previous-take-back.journal",
          ModelJournalBytes(
              {LedgerOperation::TakeBackGame,
               0,
               {Entry("Day.ini", kDayAfter, kDayBefore, JournalFormat::Previous),
                Entry("PlayerDate.ini", std::nullopt, kTotalsBefore, JournalFormat::Previous)}},
              JournalFormat::Previous));
}

// A booking's journal over files in the after state: put back. The games
// record's entry is a change of its end: the game's line appended.
FolderPlan Booking() {
    FolderPlan plan;
    plan.day = DataFileKind::Bytes;
    plan.playerDate = DataFileKind::Bytes;
    plan.games = DataFileKind::Bytes;
    plan.journal = JournalKind::Built;
    plan.journalInode = InodeSource::Actual;
    // The after states draw on the very strings the files are filled with, so the folder matches
    // the after side by construction. The before states draw on the other, spare and extra bytes.
    // The seeds below change a field or two of this plan.
    plan.entries = {
        {EntryName::Day, StateSource::Other, StateSource::Day, InodeSource::Actual},
        {EntryName::PlayerDate, StateSource::Spare, StateSource::PlayerDate, InodeSource::Actual},
        {EntryName::Games, StateSource::Extra, StateSource::Games, InodeSource::Actual,
         ChangeKind::End}};
    plan.dayBytes = kDayAfter;
    plan.playerDateBytes = kTotalsAfter;
    plan.gamesBytes = kGamesAfter;
    plan.otherBytes = kDayBefore;
    plan.spareBytes = kTotalsBefore;
    plan.extraBytes = kGamesBefore;
    return plan;
}

// The booking of the first game, which creates the record: replaced whole.
FolderPlan FirstBooking() {
    FolderPlan plan = Booking();
    // Leaving out the kind gives the default, WholeFile. The extra bytes stay in the plan, but no
    // entry uses them now.
    plan.entries[2] = {EntryName::Games, StateSource::None, StateSource::Games,
                       InodeSource::Actual};
    plan.gamesBytes = kGamesBefore;
    return plan;
}

void WriteRecoverySeeds() {
    const auto write = [](const std::string& name, const FolderPlan& plan) {
        Write("recovery", name, EncodePlan(plan));
    };
    write("booking-after", Booking());

    FolderPlan plan = Booking();
    // Before and after sources are exchanged while the files stay the same, so the folder now
    // matches the before side, as if nothing had been written yet.
    plan.entries = {
        {EntryName::Day, StateSource::Day, StateSource::Other, InodeSource::Actual},
        {EntryName::PlayerDate, StateSource::PlayerDate, StateSource::Spare, InodeSource::Actual},
        {EntryName::Games, StateSource::Games, StateSource::Extra, InodeSource::Actual,
         ChangeKind::End}};
    write("booking-before", plan);

    plan = Booking();
    // Just the totals are turned round: their file holds the before state while the other two hold
    // the after state.
    plan.entries[1] = {EntryName::PlayerDate, StateSource::PlayerDate, StateSource::Spare,
                       InodeSource::Actual};
    write("booking-half-done", plan);

    plan = Booking();
    // The day sheet holds the day bytes, while its entry names the other and spare bytes, so the
    // file fits neither side of the change.
    plan.entries = {
        {EntryName::Day, StateSource::Other, StateSource::Spare, InodeSource::Unknown},
        {EntryName::PlayerDate, StateSource::Spare, StateSource::Other, InodeSource::Unknown},
        {EntryName::Games, StateSource::Extra, StateSource::Spare, InodeSource::Unknown,
         ChangeKind::End}};
    write("booking-newer-files", plan);

    // In the current layout offset 5 falls in the first line and 30 in the journal's identity,
    // which takes bytes 25 to 32. The higher offsets reach beyond the head, which ends at byte 40.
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
    // Goes on from the cut plan, replacing the kind and the place; the damage byte is still 0, as
    // Booking sets none.
    plan.damageKind = Damage::BytesAdded;
    plan.damageAt = 250;
    write("booking-byte-added", plan);

    plan = Booking();
    plan.journalInode = InodeSource::Wrong;
    write("booking-copied-journal", plan);
    // Here the journal's own inode is right and one entry's is wrong, the reverse of the seed
    // before.
    plan = Booking();
    plan.entries[0].afterInode = InodeSource::Wrong;
    write("booking-day-sheet-of-another-inode", plan);
    plan = Booking();
    plan.journalInode = InodeSource::Unknown;
    plan.entries[0].afterInode = InodeSource::Unknown;
    plan.entries[1].afterInode = InodeSource::Unknown;
    plan.entries[2].afterInode = InodeSource::Unknown;
    write("booking-inodes-unknown", plan);

    plan = Booking();
    plan.operation = LedgerOperation::TakeBackGame;
    // Keeps the day sheet's entry alone, with its sources as in Booking; the totals and the games
    // record have files but no entry.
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
    // Two entries now name the day sheet with different states, and the totals file has none.
    plan.entries[1].name = EntryName::Day;
    write("booking-names-day-sheet-twice", plan);

    // The previous release kept no games record.
    plan = Booking();
    plan.games = DataFileKind::Absent;
    // Drops the games record's entry, the third. The other two still ask for actual inodes, but a
    // record of the previous format has no field for them.
    plan.entries.resize(2);
    plan.format = JournalFormat::Previous;
    plan.dayBytes = ReadFixture("Day.ini.after");
    plan.playerDateBytes = ReadFixture("PlayerDate.ini.after");
    plan.otherBytes = ReadFixture("Day.ini.before");
    plan.spareBytes = ReadFixture("PlayerDate.ini.before");
    write("previous-release", plan);
    plan.journal = JournalKind::Raw;
    // The spare bytes serve as the raw journal too, so the fixture takes the place of the totals'
    // before bytes; with a raw journal the entries are not used to build one.
    plan.spareBytes = ReadFixture("Ledger.journal");
    write("previous-release-fixture", plan);

    plan = Booking();
    plan.journal = JournalKind::Raw;
    plan.spareBytes =
        EncodeJournal({LedgerOperation::BookGame,
                       0,
                       {Entry("Day.ini", kDayBefore, kDayAfter, JournalFormat::Current)}});
    write("raw-journal", plan);

    // std::pair turns the literals into const char*, so names of different lengths still make a
    // list of one type.
    for (const auto& [name, kind] : {std::pair("journal-link", JournalKind::LinkOutside),
                                     std::pair("journal-folder", JournalKind::Directory),
                                     std::pair("journal-fifo", JournalKind::Fifo)}) {
        plan = Booking();
        plan.journal = kind;
        write(name, plan);
    }

    plan = Booking();
    plan.day = DataFileKind::LinkOutside;
    // Temporary files are asked for beside both link targets, though PlayerDate.ini becomes a link
    // only in the second seed, which reuses this plan.
    plan.temporaries = DayTargetTemporary | PlayerTargetTemporary;
    write("day-sheet-link", plan);
    plan.playerDate = DataFileKind::LinkOutside;
    write("both-links", plan);
    plan = Booking();
    plan.games = DataFileKind::LinkOutside;
    plan.temporaries = GamesTargetTemporary;
    write("games-record-link", plan);
    // The temporary file bit set for the link stays on in this seed and in the folder and
    // read-only ones after it.
    plan.games = DataFileKind::Fifo;
    write("games-record-fifo", plan);
    plan.games = DataFileKind::Directory;
    write("games-record-folder", plan);
    plan.games = DataFileKind::ReadOnly;
    write("games-record-read-only", plan);
    plan = FirstBooking();
    write("first-booking", plan);
    // The record holds neither end of the change: lines added or cut since.
    plan = Booking();
    plan.entries[2].after = StateSource::Spare;
    write("games-record-newer", plan);
    plan = Booking();
    plan.entries[2].kind = ChangeKind::WholeFile;
    write("games-record-replaced-whole", plan);
    plan = Booking();
    // kDayAfter does not begin with kDayBefore: they part at the first amount, 2855 against 5. The
    // entry thus calls a change an end change although the start of the file differs as well.
    plan.entries[0].kind = ChangeKind::End;
    write("day-sheet-changed-at-its-end", plan);
    // The take-back of the game: its line cut off, put back by writing it again.
    plan = Booking();
    plan.operation = LedgerOperation::TakeBackGame;
    // The entries keep their sources and the bytes behind them change places. The games file now
    // holds the shorter record, its after state, and the before state has one line more, so
    // putting it back means appending that line.
    std::swap(plan.dayBytes, plan.otherBytes);
    std::swap(plan.playerDateBytes, plan.spareBytes);
    std::swap(plan.gamesBytes, plan.extraBytes);
    write("take-back-cut", plan);
    // An even number, so the call fails with ENOSPC.
    plan.failingCall = 2;
    write("take-back-cut-write-fails", plan);
    plan = Booking();
    plan.playerDate = DataFileKind::Fifo;
    write("totals-fifo", plan);
    plan.playerDate = DataFileKind::Directory;
    write("totals-folder", plan);
    plan = Booking();
    plan.day = DataFileKind::DanglingLink;
    // A link to nothing has no bytes to record, so the after state is None. It stays None for the
    // folder and absent seeds below; in the absent one the missing file is just what the entry
    // describes.
    plan.entries[0].after = StateSource::None;
    write("day-sheet-dangling-link", plan);
    plan.day = DataFileKind::Directory;
    write("day-sheet-folder", plan);
    plan.day = DataFileKind::Absent;
    write("day-sheet-absent", plan);

    plan = Booking();
    plan.undone = UndoneKind::CopyOfJournal;
    // Fills all kMaxTaken places, each with a different kind of obstacle.
    plan.taken = {TakenKind::File, TakenKind::Directory, TakenKind::DanglingLink};
    // 0x1FF is 511, the sum of the nine TemporaryFile bits from 1 to 256, so every kind of
    // temporary file is there.
    plan.temporaries = 0x1FF;
    write("booking-undone-taken-temporaries", plan);
    plan.journalInode = InodeSource::Wrong;
    write("copied-journal-names-taken", plan);
    // A write-side call of the put back fails: the games record's open, cut,
    // fsync and close; then the open, write, fsync, close, rename of the next
    // file's temporary file, then the folder's sync, then the last file, then
    // the journal's rename.
    for (const std::uint8_t call : {1, 2, 3, 4, 5, 7, 9, 10, 13, 18, 21}) {
        plan = Booking();
        plan.failingCall = call;
        write("booking-call-" + std::to_string(call) + "-fails", plan);
    }

    plan = Booking();
    plan.undone = UndoneKind::Directory;
    write("undone-is-a-folder", plan);
    plan.undone = UndoneKind::HardLinkToJournal;
    // Calls Write directly because the path climbs out of corpus/ into tests/fuzz/findings/, a
    // folder that must exist as well.
    Write("../findings", "recovery-undone-is-a-hard-link-of-the-journal", EncodePlan(plan));
    plan = Booking();
    plan.day = DataFileKind::ReadOnly;
    write("day-sheet-read-only", plan);

    plan = Booking();
    plan.journal = JournalKind::Absent;
    plan.undone = UndoneKind::Bytes;
    plan.temporaries = 0x1FF;
    write("no-journal-undone-temporaries", plan);
    // The temporary files are still set here, so this seed has leftovers to deal with but neither
    // a journal nor an undone one.
    plan.undone = UndoneKind::Absent;
    write("no-journal", plan);
}

} // namespace

// Returns 2 for a wrong call, while a fixture or seed that cannot be opened exits with 1 from the
// helper concerned.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_ledger_seeds <repository root>\n");
        return 2;
    }
    root = argv[1];
    WriteGamesRecordSeeds();
    WriteJournalSeeds();
    WriteRecoverySeeds();
    return 0;
}
