/*
 * Translates between fuzz input bytes and a folder plan. Decoding takes one value after another
 * from the reader and reduces each choice to its range, while encoding writes the same fields in
 * the same order. A field added to one side must be added at the same place on the other, or
 * everything after it shifts.
 */
#include "LedgerFolderPlan.h"

#include "FuzzInput.h"

#include <algorithm>

using namespace ledger;

namespace {

class PlanReader : public FuzzInputReader {
public:
    using FuzzInputReader::FuzzInputReader;

    // Needs an enum with a closing Count. With the seven state sources, byte 9 gives 9 % 7 = 2,
    // PlayerDate. New enumerators belong just before Count, so that the values already in seeds
    // keep their meaning.
    template <class Enum> Enum Choice() {
        return static_cast<Enum>(Byte() % static_cast<std::uint8_t>(Enum::Count));
    }

    std::uint16_t Number() { return static_cast<std::uint16_t>(Unsigned(2)); }
};

void PutNumber(std::string& out, std::uint16_t value) {
    PutUnsigned(out, value, 2);
}

template <class Enum> void PutChoice(std::string& out, Enum value) {
    out += static_cast<char>(value);
}

} // namespace

FolderPlan DecodePlan(std::string_view input) {
    PlanReader in(input);
    FolderPlan plan;
    plan.day = in.Choice<DataFileKind>();
    plan.playerDate = in.Choice<DataFileKind>();
    plan.games = in.Choice<DataFileKind>();
    plan.journal = in.Choice<JournalKind>();
    plan.format = in.Byte() % 2 == 0 ? JournalFormat::Current : JournalFormat::Previous;
    // Operations are numbered from 1 to 4, so the byte holds the operation less one; EncodePlan
    // subtracts it again.
    plan.operation = static_cast<LedgerOperation>(1 + in.Byte() % 4);
    plan.journalInode = in.Choice<InodeSource>();
    // With kMaxEntries at 3 the count is the byte modulo 4, so 7 gives three entries. The loop
    // then fills them in place.
    plan.entries.resize(in.Byte() % (kMaxEntries + 1));
    for (EntryPlan& entry : plan.entries) {
        entry.name = in.Choice<EntryName>();
        entry.before = in.Choice<StateSource>();
        entry.after = in.Choice<StateSource>();
        entry.afterInode = in.Choice<InodeSource>();
        entry.kind = in.Byte() % 2 == 0 ? ChangeKind::WholeFile : ChangeKind::End;
    }
    plan.damageKind = in.Choice<Damage>();
    plan.damageAt = in.Number();
    plan.damageByte = in.Byte();
    plan.undone = in.Choice<UndoneKind>();
    plan.taken.resize(in.Byte() % (kMaxTaken + 1));
    for (TakenKind& taken : plan.taken)
        taken = in.Choice<TakenKind>();
    plan.temporaries = in.Number();
    plan.failingCall = in.Byte();
    plan.dayBytes = in.Text();
    plan.playerDateBytes = in.Text();
    plan.gamesBytes = in.Text();
    plan.otherBytes = in.Text();
    plan.spareBytes = in.Text();
    plan.extraBytes = in.Text();
    return plan;
}

std::string EncodePlan(const FolderPlan& plan) {
    std::string out;
    PutChoice(out, plan.day);
    PutChoice(out, plan.playerDate);
    PutChoice(out, plan.games);
    PutChoice(out, plan.journal);
    out += static_cast<char>(plan.format == JournalFormat::Current ? 0 : 1);
    out += static_cast<char>(static_cast<int>(plan.operation) - 1);
    PutChoice(out, plan.journalInode);
    // Decoding reduces this byte modulo kMaxEntries + 1, so a count up to kMaxEntries reads back
    // as written.
    out += static_cast<char>(plan.entries.size());
    for (const EntryPlan& entry : plan.entries) {
        PutChoice(out, entry.name);
        PutChoice(out, entry.before);
        PutChoice(out, entry.after);
        PutChoice(out, entry.afterInode);
        // Decoded by parity, not by Choice, so this relies on WholeFile having an even value and
        // End an odd one.
        PutChoice(out, entry.kind);
    }
    PutChoice(out, plan.damageKind);
    PutNumber(out, plan.damageAt);
    out += static_cast<char>(plan.damageByte);
    PutChoice(out, plan.undone);
    out += static_cast<char>(plan.taken.size());
    for (const TakenKind taken : plan.taken)
        PutChoice(out, taken);
    PutNumber(out, plan.temporaries);
    out += static_cast<char>(plan.failingCall);
    // The strings carry their own lengths and come last, so the choice bytes before them do not
    // move when a text grows.
    PutText(out, plan.dayBytes);
    PutText(out, plan.playerDateBytes);
    PutText(out, plan.gamesBytes);
    PutText(out, plan.otherBytes);
    PutText(out, plan.spareBytes);
    PutText(out, plan.extraBytes);
    return out;
}
