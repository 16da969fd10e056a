#include "JournalModel.h"

#include "platform/Hashing.h"

namespace {

void Put(std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// The check that closes a part: XXH3-64 as a little-endian number, or the
// first eight bytes of the part's SHA-256.
void PutCheck(std::string& out, std::size_t start, JournalFormat format) {
    const std::string_view part = std::string_view(out).substr(start);
    if (format == JournalFormat::Current) {
        Put(out, HashPart(part), 8);
    } else {
        const Sha256Digest digest = Sha256(part);
        out.append(reinterpret_cast<const char*>(digest.data()), 8);
    }
}

void PutState(std::string& out, const FileState& state, JournalFormat format) {
    Put(out, state.Exists ? 1 : 0, 1);
    Put(out, state.Length, 8);
    out.append(reinterpret_cast<const char*>(state.Hash.data()),
               format == JournalFormat::Current ? 16 : 32);
}

} // namespace

std::string ModelJournalBytes(const Journal& journal, JournalFormat format) {
    const bool current = format == JournalFormat::Current;
    std::string out = current ? "jansettle journal 3\n" : "jansettle journal 2\n";
    Put(out, static_cast<std::uint8_t>(journal.Operation), 1);
    Put(out, journal.Entries.size(), 4);
    if (current)
        Put(out, journal.Inode, 8);
    PutCheck(out, 0, format);
    for (const JournalEntry& entry : journal.Entries) {
        const std::size_t start = out.size();
        Put(out, entry.FileName.size(), 4);
        out += entry.FileName;
        PutState(out, entry.Before, format);
        PutState(out, entry.After, format);
        if (current)
            Put(out, entry.After.Inode, 8);
        PutCheck(out, start, format);
    }
    for (const JournalEntry& entry : journal.Entries)
        out += entry.BeforeBytes.value_or("");
    Put(out, out.size(), 8);
    return out + "journal end\n";
}

FileState ModelState(const std::optional<std::string>& bytes, JournalFormat format,
                     std::uint64_t inode) {
    FileState state;
    if (format == JournalFormat::Current) {
        state.HashKind = StateHash::Xxh3;
        state.Inode = inode;
    } else {
        state.HashKind = StateHash::Sha256;
    }
    if (!bytes)
        return state;
    state.Exists = true;
    state.Length = bytes->size();
    if (format == JournalFormat::Current) {
        const ContentHash hash = HashContent(*bytes);
        std::copy(hash.begin(), hash.end(), state.Hash.begin());
    } else {
        state.Hash = Sha256(*bytes);
    }
    return state;
}

Journal JournalOf(const JournalReading& reading) {
    Journal journal;
    journal.Operation = reading.Operation.value_or(LedgerOperation::BookGame);
    journal.Inode = reading.Inode;
    for (const JournalEntryReading& entry : reading.Entries) {
        if (entry.Entry)
            journal.Entries.push_back(*entry.Entry);
    }
    return journal;
}
