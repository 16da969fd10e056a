#include "storage/Journal.h"

#include "platform/Hashing.h"

#include <cstring>

using namespace platform;

namespace ledger {

namespace {

// Layout (integers little-endian):
//   head:   magic, operation (1 byte), entry count (u32), [the journal's
//           identity (u64)], head check (u64)
//   record: per entry the name (u32 length + bytes), the before state and
//           the after state (each: exists (1 byte), length (u64), hash),
//           [the after state's identity (u64)], record check (u64)
//   bytes:  per entry the before bytes, as long as its before state says
//   end:    the length of everything before it (u64) and kEnd
// Format 3 hashes with XXH3: a state's hash is XXH3-128 and a check XXH3-64
// of the part it closes. Format 4 is format 3 with two more fields at the
// start of each record: the change's kind (1 byte) and where it begins (u64);
// an End entry's before bytes are those from there on. Format 2 has no
// identities, and hashes with SHA-256: a check is the first eight bytes of the
// part's.
struct Format {
    std::string_view magic;
    StateHash hash;
    std::size_t hashSize;
    bool identities;
    bool kinds;
};
constexpr Format kWithKinds{"jansettle journal 4\n", StateHash::Xxh3, 16, true, true};
constexpr Format kCurrent{"jansettle journal 3\n", StateHash::Xxh3, 16, true, false};
constexpr Format kPrevious{"jansettle journal 2\n", StateHash::Sha256, 32, false, false};

// How many before bytes the entry keeps.
std::uint64_t BeforeBytesLength(const JournalEntry& entry) {
    return entry.kind == ChangeKind::End ? entry.before.length - entry.endOffset
                                         : entry.before.length;
}
constexpr std::string_view kEnd = "journal end\n";

std::array<std::uint8_t, 32> StateHashOf(StateHash kind, std::string_view bytes) {
    std::array<std::uint8_t, 32> hash{};
    if (kind == StateHash::Sha256) {
        hash = Sha256(bytes);
    } else {
        const ContentHash content = HashContent(bytes);
        std::memcpy(hash.data(), content.data(), content.size());
    }
    return hash;
}

std::uint64_t Check(const Format& format, std::string_view part) {
    if (format.hash == StateHash::Xxh3)
        return HashPart(part);
    const Sha256Digest digest = Sha256(part);
    std::uint64_t value = 0;
    for (int i = 0; i < 8; ++i)
        value |= std::uint64_t(digest[i]) << (8 * i);
    return value;
}

void PutNumber(std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

void PutCheck(const Format& format, std::string& out, std::size_t partStart) {
    PutNumber(out, Check(format, std::string_view(out).substr(partStart)), 8);
}

void PutState(const Format& format, std::string& out, const FileState& state) {
    PutNumber(out, state.exists ? 1 : 0, 1);
    PutNumber(out, state.length, 8);
    out.append(reinterpret_cast<const char*>(state.hash.data()), format.hashSize);
}

// Reads front to back; any read past the end fails.
class Reader {
public:
    explicit Reader(std::string_view bytes) : all_(bytes), rest_(bytes) {}

    std::size_t Position() const { return all_.size() - rest_.size(); }
    std::string_view Since(std::size_t start) const {
        return all_.substr(start, Position() - start);
    }
    bool AtEnd() const { return rest_.empty(); }

    std::optional<std::uint64_t> Number(int bytes) {
        const auto raw = Bytes(static_cast<std::size_t>(bytes));
        if (!raw)
            return std::nullopt;
        std::uint64_t value = 0;
        for (int i = 0; i < bytes; ++i)
            value |= std::uint64_t(static_cast<unsigned char>((*raw)[i])) << (8 * i);
        return value;
    }

    std::optional<std::string_view> Bytes(std::uint64_t size) {
        if (size > rest_.size())
            return std::nullopt;
        const std::string_view bytes = rest_.substr(0, size);
        rest_.remove_prefix(size);
        return bytes;
    }

    // A part is intact when the check that follows it matches its bytes.
    bool CheckPart(const Format& format, std::size_t partStart) {
        const std::string_view part = Since(partStart);
        const auto check = Number(8);
        return check && *check == Check(format, part);
    }

private:
    std::string_view all_;
    std::string_view rest_;
};

std::optional<FileState> ReadState(const Format& format, Reader& reader) {
    const auto exists = reader.Number(1);
    const auto length = reader.Number(8);
    const auto hash = reader.Bytes(format.hashSize);
    if (!exists || *exists > 1 || !length || !hash)
        return std::nullopt;
    FileState state{*exists == 1, *length, format.hash, {}, 0};
    std::memcpy(state.hash.data(), hash->data(), format.hashSize);
    if (!state.exists && state.length != 0)
        return std::nullopt;
    return state;
}

// An End entry changes a file that exists before and after, from within it.
bool KindFits(const JournalEntry& entry) {
    if (entry.kind == ChangeKind::WholeFile)
        return entry.endOffset == 0;
    return entry.kind == ChangeKind::End && entry.before.exists && entry.after.exists &&
           entry.endOffset <= entry.before.length && entry.endOffset <= entry.after.length;
}

std::optional<JournalEntry> ReadRecord(const Format& format, Reader& reader, bool& readable) {
    const std::size_t start = reader.Position();
    const auto kind = format.kinds ? reader.Number(1) : std::optional<std::uint64_t>(0);
    const auto offset = format.kinds ? reader.Number(8) : std::optional<std::uint64_t>(0);
    const auto nameLength = kind && offset ? reader.Number(4) : std::nullopt;
    const auto name = nameLength ? reader.Bytes(*nameLength) : std::nullopt;
    const auto before = name ? ReadState(format, reader) : std::nullopt;
    auto after = before ? ReadState(format, reader) : std::nullopt;
    if (after && format.identities) {
        const auto identity = reader.Number(8);
        if (identity)
            after->identity = *identity;
        else
            after.reset();
    }
    // Without its own fields the record's end is unknown, and so is where
    // the next one starts.
    readable = after.has_value();
    if (!readable || !reader.CheckPart(format, start) || !IsPlainFileName(*name) || *kind > 1)
        return std::nullopt;
    JournalEntry entry{
        std::string(*name), *before, *after, std::nullopt, static_cast<ChangeKind>(*kind), *offset};
    if (!KindFits(entry))
        return std::nullopt;
    return entry;
}

std::string Encode(const Format& format, const Journal& journal) {
    // Sized before it is filled: it holds whole data files, and every regrowth
    // would copy them and touch fresh pages again.
    const std::size_t stateSize = 1 + 8 + format.hashSize;
    std::size_t size = format.magic.size() + 1 + 4 + 8 + 8 + 8 + kEnd.size();
    for (const JournalEntry& entry : journal.entries)
        size += 1 + 8 + 4 + entry.fileName.size() + 2 * stateSize + 8 + 8 +
                (entry.beforeBytes ? entry.beforeBytes->size() : 0);
    std::string out;
    out.reserve(size);
    out += format.magic;
    PutNumber(out, static_cast<std::uint8_t>(journal.operation), 1);
    PutNumber(out, journal.entries.size(), 4);
    if (format.identities)
        PutNumber(out, journal.identity, 8);
    PutCheck(format, out, 0);
    for (const JournalEntry& entry : journal.entries) {
        const std::size_t start = out.size();
        if (format.kinds) {
            PutNumber(out, static_cast<std::uint8_t>(entry.kind), 1);
            PutNumber(out, entry.endOffset, 8);
        }
        PutNumber(out, entry.fileName.size(), 4);
        out += entry.fileName;
        PutState(format, out, entry.before);
        PutState(format, out, entry.after);
        if (format.identities)
            PutNumber(out, entry.after.identity, 8);
        PutCheck(format, out, start);
    }
    for (const JournalEntry& entry : journal.entries) {
        if (entry.beforeBytes)
            out += *entry.beforeBytes;
    }
    PutNumber(out, out.size(), 8);
    out += kEnd;
    return out;
}

// The journal's format, told by its magic; nullopt for none we know.
const Format* FormatOf(std::string_view bytes) {
    for (const Format* format : {&kWithKinds, &kCurrent, &kPrevious}) {
        if (bytes.starts_with(format->magic))
            return format;
    }
    return nullptr;
}

} // namespace

FileState FileState::Of(const std::optional<std::string>& bytes) {
    return bytes ? Existing(*bytes) : FileState{};
}

FileState FileState::Existing(std::string_view bytes, std::uint64_t identity) {
    return {true, bytes.size(), StateHash::Xxh3, StateHashOf(StateHash::Xxh3, bytes), identity};
}

bool JournalEntry::InState(const FileState& state, const std::optional<std::string>& file) const {
    if (kind == ChangeKind::WholeFile)
        return state.Matches(file);
    return file && state.exists && file->size() == state.length && file->size() >= endOffset &&
           state.hash == StateHashOf(state.hashKind, std::string_view(*file).substr(endOffset));
}

bool JournalEntry::BeforeBytesIntact() const {
    if (kind == ChangeKind::WholeFile)
        return before.Matches(beforeBytes);
    return beforeBytes && endOffset + beforeBytes->size() == before.length &&
           before.hash == StateHashOf(before.hashKind, *beforeBytes);
}

JournalEntry EndChangeEntry(const std::string& fileName, std::uint64_t offset,
                            std::string_view before, std::string_view after,
                            std::uint64_t identity) {
    FileState beforeState = FileState::Existing(before);
    beforeState.length += offset;
    FileState afterState = FileState::Existing(after, identity);
    afterState.length += offset;
    return {fileName, beforeState, afterState, std::string(before), ChangeKind::End, offset};
}

bool FileState::Matches(const std::optional<std::string>& bytes) const {
    if (!bytes)
        return !exists;
    return exists && length == bytes->size() && hash == StateHashOf(hashKind, *bytes);
}

bool IsPlainFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

std::string EncodeJournal(const Journal& journal) {
    for (const JournalEntry& entry : journal.entries) {
        if (entry.kind != ChangeKind::WholeFile)
            return Encode(kWithKinds, journal);
    }
    return Encode(kCurrent, journal);
}

JournalReading ReadJournalBytes(std::string_view bytes) {
    JournalReading reading;
    const Format* format = FormatOf(bytes);
    if (format == nullptr)
        return reading;
    Reader reader(bytes);
    reader.Bytes(format->magic.size());
    const auto operation = reader.Number(1);
    const auto count = reader.Number(4);
    const auto identity = format->identities ? reader.Number(8) : std::optional<std::uint64_t>(0);
    if (!operation || !count || !identity || !reader.CheckPart(*format, 0) ||
        *operation < std::uint64_t(LedgerOperation::BookGame) ||
        *operation > std::uint64_t(LedgerOperation::RegisterParticipant) || *count > bytes.size())
        return reading;
    reading.operation = static_cast<LedgerOperation>(*operation);
    reading.identity = *identity;
    reading.entries.resize(*count);

    bool framed = true; // every record so far had readable fields
    for (JournalEntryReading& entry : reading.entries) {
        if (framed)
            entry.entry = ReadRecord(*format, reader, framed);
    }
    bool whole = framed;
    for (JournalEntryReading& entry : reading.entries) {
        if (!framed || !entry.entry) {
            whole = false;
            framed = false; // the bytes' lengths are unknown from here on
            continue;
        }
        JournalEntry& record = *entry.entry;
        const auto before = reader.Bytes(BeforeBytesLength(record));
        if (!before) {
            whole = framed = false;
            continue;
        }
        if (record.before.exists)
            record.beforeBytes = std::string(*before);
        entry.bytesIntact = record.BeforeBytesIntact();
        whole = whole && entry.bytesIntact;
    }
    if (whole) {
        const std::size_t end = reader.Position();
        const auto length = reader.Number(8);
        const auto marker = reader.Bytes(kEnd.size());
        whole = length == end && marker == kEnd && reader.AtEnd();
    }
    reading.whole = whole;
    return reading;
}

} // namespace ledger
