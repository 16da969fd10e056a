// Fuzz target for the rollback journal's reader: any bytes, of either format,
// read without a crash, and what the reading offers is safe to put back: an
// entry with intact bytes matches its before state, a whole journal has every
// entry intact and is exactly the bytes its own content encodes to. A journal
// built from the input and then damaged once (a byte changed, bytes put in,
// cut short, bytes added) never reads as whole, and every entry it still
// offers is the one written.
#include "FuzzCheck.h"
#include "JournalModel.h"

#include "storage/Journal.h"

#include <cstddef>
#include <cstdint>
#include <fuzzer/FuzzedDataProvider.h>

using namespace ledger;

namespace {

const char* FormatName(JournalFormat format) {
    return format == JournalFormat::Current ? "current" : "previous";
}

std::string Describe(const JournalReading& reading) {
    std::string out = std::string("whole ") + (reading.whole ? "yes" : "no") + ", operation " +
                      (reading.operation ? std::to_string(int(*reading.operation)) : "none") +
                      ", " + std::to_string(reading.entries.size()) + " entries:";
    for (const JournalEntryReading& entry : reading.entries) {
        if (!entry.entry) {
            out += " [damaged]";
            continue;
        }
        out +=
            " [\"" + Escaped(entry.entry->fileName) + "\" before " +
            (entry.entry->beforeBytes ? "\"" + Escaped(*entry.entry->beforeBytes) + "\"" : "none") +
            (entry.bytesIntact ? " intact]" : " not intact]");
    }
    return out;
}

// What every reading of any bytes must satisfy.
void CheckReading(std::string_view bytes) {
    const JournalReading reading = ReadJournalBytes(bytes);
    const auto show = [&] { return "input \"" + Escaped(bytes) + "\"\n" + Describe(reading); };
    for (const JournalEntryReading& entry : reading.entries) {
        Require(!entry.bytesIntact || entry.entry, "only a readable entry has intact bytes", show);
        if (!entry.entry)
            continue;
        Require(IsPlainFileName(entry.entry->fileName), "an entry offered names a plain file",
                show);
        // Bytes cut off leave an existing file's before bytes unknown, never
        // the other way round.
        Require(!entry.entry->beforeBytes || entry.entry->before.exists,
                "no before bytes for a file that did not exist", show);
        Require(!entry.bytesIntact || entry.entry->BeforeBytesIntact(),
                "intact before bytes match the before state", show);
    }
    Require(reading.operation || reading.entries.empty(),
            "no entries are offered without a readable head", show);
    if (!reading.whole)
        return;
    Require(reading.operation.has_value(), "a whole journal has its head", show);
    for (const JournalEntryReading& entry : reading.entries)
        Require(entry.entry && entry.bytesIntact, "a whole journal has every entry intact", show);
    // A whole reading misses nothing: its content encodes back to the input.
    const bool current = bytes.starts_with("jansettle journal 3\n");
    const Journal journal = JournalOf(reading);
    const std::string again =
        current ? EncodeJournal(journal) : ModelJournalBytes(journal, JournalFormat::Previous);
    Require(again == bytes, "a whole journal encodes back to its own bytes",
            [&] { return show() + "\nencoded again \"" + Escaped(again) + "\""; });
}

// A file name from the input: mostly the data files' own, sometimes any bytes.
std::string PickName(FuzzedDataProvider& input) {
    switch (input.ConsumeIntegralInRange(0, 3)) {
    case 0:
        return "Day.ini";
    case 1:
        return "PlayerDate.ini";
    case 2:
        return "empty.ini";
    default:
        return input.ConsumeRandomLengthString(16);
    }
}

std::optional<std::string> PickBytes(FuzzedDataProvider& input) {
    if (input.ConsumeBool())
        return std::nullopt;
    return input.ConsumeRandomLengthString(96);
}

// A journal built from the input, encoded, read back whole and then damaged.
void CheckBuiltJournal(FuzzedDataProvider& input) {
    const JournalFormat format =
        input.ConsumeBool() ? JournalFormat::Current : JournalFormat::Previous;
    const bool current = format == JournalFormat::Current;
    Journal journal;
    journal.operation = static_cast<LedgerOperation>(input.ConsumeIntegralInRange(1, 4));
    journal.identity = current ? input.ConsumeIntegral<std::uint64_t>() : 0;
    const int count = input.ConsumeIntegralInRange(0, 3);
    bool plain = true;
    for (int i = 0; i < count; ++i) {
        JournalEntry entry;
        entry.fileName = PickName(input);
        entry.beforeBytes = PickBytes(input);
        entry.before = ModelState(entry.beforeBytes, format);
        const std::uint64_t afterInode = current ? input.ConsumeIntegral<std::uint64_t>() : 0;
        entry.after = ModelState(PickBytes(input), format, afterInode);
        plain = plain && IsPlainFileName(entry.fileName);
        journal.entries.push_back(entry);
    }
    const std::string bytes = ModelJournalBytes(journal, format);
    if (current) {
        const std::string encoded = EncodeJournal(journal);
        Require(encoded == bytes, "EncodeJournal writes the journal's layout", [&] {
            return "encoded \"" + Escaped(encoded) + "\"\nlayout \"" + Escaped(bytes) + "\"";
        });
    }
    Require(ResealJournal(bytes) == bytes, "the layout's checks are the ones written", [&] {
        return "journal \"" + Escaped(bytes) + "\"\nresealed \"" + Escaped(ResealJournal(bytes)) +
               "\"";
    });
    Require(ResealJournal(bytes) == bytes, "the layout's checks are the ones written", [&] {
        return "journal \"" + Escaped(bytes) + "\"\nresealed \"" + Escaped(ResealJournal(bytes)) +
               "\"";
    });
    const JournalReading reading = ReadJournalBytes(bytes);
    const auto show = [&] {
        return std::string(FormatName(format)) + " journal \"" + Escaped(bytes) + "\"\n" +
               Describe(reading);
    };
    Require(reading.whole == plain, "a journal as written reads whole (if its names are plain)",
            show);
    Require(reading.operation == journal.operation && reading.identity == journal.identity &&
                reading.entries.size() == journal.entries.size(),
            "a journal as written reads back its head", show);
    // An entry refused for its name hides where the next entry's bytes
    // start, so only the records after it are read back.
    bool bytesKnown = true;
    for (std::size_t i = 0; i < reading.entries.size(); ++i) {
        const JournalEntryReading& entry = reading.entries[i];
        const JournalEntry& written = journal.entries[i];
        bytesKnown = bytesKnown && IsPlainFileName(written.fileName);
        if (!IsPlainFileName(written.fileName)) {
            Require(!entry.entry, "an entry naming no plain file is never offered", show);
        } else if (bytesKnown) {
            Require(entry.entry == written && entry.bytesIntact,
                    "a journal as written reads back every entry", show);
        } else {
            Require(entry.entry && entry.entry->fileName == written.fileName &&
                        entry.entry->before == written.before &&
                        entry.entry->after == written.after &&
                        (!entry.bytesIntact || entry.entry->beforeBytes == written.beforeBytes),
                    "a journal as written reads back every record of a plain name", show);
        }
    }
    CheckReading(bytes);

    // One damage, where the input says.
    std::string damaged = bytes;
    const std::size_t at = input.ConsumeIntegralInRange<std::size_t>(0, bytes.size());
    const std::string patch = input.ConsumeRandomLengthString(8);
    switch (input.ConsumeIntegralInRange(0, 4)) {
    case 0: // one byte changed
        if (at < damaged.size())
            damaged[at] = static_cast<char>(damaged[at] ^ (patch.empty() ? 1 : patch[0]));
        break;
    case 1: // bytes written over
        damaged.replace(at, patch.size(), patch);
        break;
    case 2: // bytes put in
        damaged.insert(at, patch);
        break;
    case 3: // cut short
        damaged.resize(at);
        break;
    default: // bytes after the end
        damaged += patch;
        break;
    }
    CheckReading(damaged);
    const JournalReading after = ReadJournalBytes(damaged);
    const auto showDamage = [&] {
        return show() + "\ndamaged \"" + Escaped(damaged) + "\"\n" + Describe(after);
    };
    Require(!after.whole || damaged == bytes, "a damaged journal never reads whole", showDamage);
    // Damage spoils only what it touches: every record still offered is one
    // that was written, and up to the first damaged record each is in its
    // place. A damaged name length can make the reader skip whole records,
    // so those after it may come in another place; their bytes are then
    // never read (they count as not intact).
    const auto sameRecord = [](const JournalEntry& a, const JournalEntry& b) {
        return a.fileName == b.fileName && a.before == b.before && a.after == b.after;
    };
    bool inPlace = true;
    for (std::size_t i = 0; i < after.entries.size(); ++i) {
        const std::optional<JournalEntry>& entry = after.entries[i].entry;
        inPlace = inPlace && entry.has_value();
        if (!entry)
            continue;
        bool written = false;
        for (const JournalEntry& record : journal.entries)
            written = written || sameRecord(*entry, record);
        Require(written, "an entry offered from a damaged journal is one written", showDamage);
        if (inPlace) {
            Require(i < journal.entries.size() && sameRecord(*entry, journal.entries[i]),
                    "the entries before the first damaged record keep their places", showDamage);
        }
        Require(!after.entries[i].bytesIntact ||
                    (inPlace && entry->beforeBytes == journal.entries[i].beforeBytes),
                "intact bytes of a damaged journal are the ones written, in their place",
                showDamage);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckReading(bytes);
    // The same bytes with their checks made right, so that what the fields
    // hold is read, not only whether they are damaged.
    CheckReading(ResealJournal(std::string(bytes)));
    FuzzedDataProvider input(data, size);
    CheckBuiltJournal(input);
    return 0;
}
