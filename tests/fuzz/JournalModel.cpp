/*
 * Lays out a journal in memory and repairs the sums in one that was altered. The writer appends to
 * a single string: the head, one record per entry, the before bytes of the entries, then a total
 * length and the end line. Resealing walks the same layout by offsets and overwrites fields in
 * place, so a change of layout has to be made in both. It sets the before hashes first and the
 * record checks after them, because each check covers the hash in its record.
 */
#include "JournalModel.h"

#include "platform/Hashing.h"

#include <vector>

using namespace ledger;
using namespace platform;

namespace {

// Least significant byte first: 300 in four bytes is 2C 01 00 00. Higher bytes that do not fit are
// dropped, and bytes may be at most 8, since a shift by 64 is undefined.
void Put(std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// The check that closes a part: XXH3-64 as a little-endian number, or the
// first eight bytes of the part's SHA-256.
void PutCheck(std::string& out, std::size_t start, JournalFormat format) {
    // The view points into out, so the sum has to be complete before out grows; both branches
    // compute it before they append.
    const std::string_view part = std::string_view(out).substr(start);
    if (format == JournalFormat::Current) {
        Put(out, HashPart(part), 8);
    } else {
        const Sha256Digest digest = Sha256(part);
        out.append(reinterpret_cast<const char*>(digest.data()), 8);
    }
}

// An absent file still takes its length and hash fields, so a state has a fixed size: 25 bytes in
// the current format, 41 in the previous one.
void PutState(std::string& out, const FileState& state, JournalFormat format) {
    Put(out, state.exists ? 1 : 0, 1);
    Put(out, state.length, 8);
    out.append(reinterpret_cast<const char*>(state.hash.data()),
               format == JournalFormat::Current ? 16 : 32);
}

} // namespace

std::string ModelJournalBytes(const Journal& journal, JournalFormat format) {
    const bool current = format == JournalFormat::Current;
    std::string out = current ? "jansettle journal 3\n" : "jansettle journal 2\n";
    Put(out, static_cast<std::uint8_t>(journal.operation), 1);
    Put(out, journal.entries.size(), 4);
    if (current)
        Put(out, journal.identity, 8);
    PutCheck(out, 0, format);
    for (const JournalEntry& entry : journal.entries) {
        const std::size_t start = out.size();
        Put(out, entry.fileName.size(), 4);
        out += entry.fileName;
        PutState(out, entry.before, format);
        PutState(out, entry.after, format);
        if (current)
            Put(out, entry.after.identity, 8);
        PutCheck(out, start, format);
    }
    // No lengths stand between these bytes; a reader splits them by the before lengths in the
    // records, so the order must be that of the records.
    for (const JournalEntry& entry : journal.entries)
        out += entry.beforeBytes.value_or("");
    // The size is taken before the field is appended, so it counts neither its own eight bytes nor
    // the end line.
    Put(out, out.size(), 8);
    return out + "journal end\n";
}

namespace {

// The caller has checked that size bytes lie at this offset. The cast to unsigned char keeps a
// byte of 0x80 or more from being sign-extended over the higher bits.
std::uint64_t Get(std::string_view bytes, std::size_t at, int size) {
    std::uint64_t value = 0;
    for (int i = 0; i < size; ++i)
        value |= std::uint64_t(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return value;
}

// Replaces as many bytes as it is given, so offsets found earlier stay valid as long as the caller
// has checked the room.
void Set(std::string& bytes, std::size_t at, std::string_view value) {
    bytes.replace(at, value.size(), value);
}

std::string CheckOf(std::string_view part, JournalFormat format) {
    std::string check;
    if (format == JournalFormat::Current) {
        Put(check, HashPart(part), 8);
    } else {
        const Sha256Digest digest = Sha256(part);
        check.assign(reinterpret_cast<const char*>(digest.data()), 8);
    }
    return check;
}

std::string HashOf(std::string_view bytes, JournalFormat format) {
    if (format == JournalFormat::Current) {
        const ContentHash hash = HashContent(bytes);
        return {reinterpret_cast<const char*>(hash.data()), hash.size()};
    }
    const Sha256Digest hash = Sha256(bytes);
    return {reinterpret_cast<const char*>(hash.data()), hash.size()};
}

} // namespace

std::string ResealJournal(std::string bytes) {
    JournalFormat format = JournalFormat::Current;
    if (bytes.starts_with("jansettle journal 2\n"))
        format = JournalFormat::Previous;
    else if (!bytes.starts_with("jansettle journal 3\n"))
        return bytes;
    const bool current = format == JournalFormat::Current;
    const std::size_t hashSize = current ? 16 : 32;
    const std::size_t stateSize = 1 + 8 + hashSize;

    std::size_t at = 20 + 1;
    if (bytes.size() < at + 4)
        return bytes;
    const std::uint64_t count = Get(bytes, at, 4);
    // The head's check follows at offset 33 in the current format, and at 25 in the previous one,
    // which has no identity.
    at += 4 + (current ? 8 : 0);
    if (bytes.size() < at + 8)
        return bytes;
    Set(bytes, at, CheckOf(std::string_view(bytes).substr(0, at), format));
    at += 8;

    // Where each record lies, and where its before state's length field is.
    struct Record {
        std::size_t start, before, end;
    };
    std::vector<Record> records;
    // The count is whatever the input holds, so the walk stops at 64 records. With a higher count
    // whole is false below: the record checks are still set, the before hashes and the end's
    // length are not.
    for (std::uint64_t i = 0; i < count && i < 64; ++i) {
        const std::size_t start = at;
        if (bytes.size() < at + 4)
            break;
        const std::uint64_t nameLength = Get(bytes, at, 4);
        if (nameLength > bytes.size())
            break;
        at += 4 + nameLength;
        const std::size_t before = at;
        at += 2 * stateSize + (current ? 8 : 0);
        if (bytes.size() < at + 8)
            break;
        records.push_back({start, before, at});
        at += 8;
    }
    // The before bytes follow the records, as long as each before state says.
    bool whole = records.size() == count;
    for (const Record& record : records) {
        const std::uint64_t length = Get(bytes, record.before + 1, 8);
        // whole is tested first because a walk that broke off may have left at beyond the end,
        // where the subtraction would wrap around to a huge number.
        if (!whole || length > bytes.size() - at) {
            whole = false;
            break;
        }
        // A file that did not exist has no hash; its bytes are as long as
        // its state says all the same.
        if (bytes[record.before] == 1)
            Set(bytes, record.before + 1 + 8,
                HashOf(std::string_view(bytes).substr(at, length), format));
        at += length;
    }
    // Runs even when the before bytes are incomplete, so that the records found still get valid
    // checks.
    for (const Record& record : records) {
        const std::string_view part =
            std::string_view(bytes).substr(record.start, record.end - record.start);
        Set(bytes, record.end, CheckOf(part, format));
    }
    if (whole && bytes.size() >= at + 8) {
        std::string length;
        Put(length, at, 8);
        Set(bytes, at, length);
    }
    return bytes;
}

FileState ModelState(const std::optional<std::string>& bytes, JournalFormat format,
                     std::uint64_t inode) {
    FileState state;
    if (format == JournalFormat::Current) {
        state.hashKind = StateHash::Xxh3;
        state.identity = inode;
    } else {
        state.hashKind = StateHash::Sha256;
    }
    // An absent file keeps the default length and hash but still carries the inode given. An empty
    // string is a different case: it exists, with length 0 and a hash.
    if (!bytes)
        return state;
    state.exists = true;
    state.length = bytes->size();
    if (format == JournalFormat::Current) {
        const ContentHash hash = HashContent(*bytes);
        std::copy(hash.begin(), hash.end(), state.hash.begin());
    } else {
        state.hash = Sha256(*bytes);
    }
    return state;
}

Journal JournalOf(const JournalReading& reading) {
    Journal journal;
    journal.operation = reading.operation.value_or(LedgerOperation::BookGame);
    journal.identity = reading.identity;
    for (const JournalEntryReading& entry : reading.entries) {
        // An entry whose record could not be read is left out, so the journal can have fewer
        // entries than the reading.
        if (entry.entry)
            journal.entries.push_back(*entry.entry);
    }
    return journal;
}
