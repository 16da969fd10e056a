#include "storage/Journal.h"

namespace {

// Layout: magic, operation (1 byte), entry count (u32), then per entry the
// name (u32 length + bytes), whether the file existed (1 byte) and its bytes
// (u64 length + bytes); then the length of all that (u64) and its FNV-1a
// checksum (u64). Integers are little-endian.
constexpr std::string_view kMagic = "jansettle journal 1\n";
constexpr std::size_t kTrailerSize = 16;

std::uint64_t Checksum(std::string_view bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char byte : bytes) {
        hash ^= static_cast<unsigned char>(byte);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

void PutNumber(std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

void PutText(std::string& out, std::string_view text, int lengthBytes) {
    PutNumber(out, text.size(), lengthBytes);
    out += text;
}

// Reads the body front to back; any read past its end fails the decode.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    std::optional<std::uint64_t> Number(int bytes) {
        if (bytes_.size() < static_cast<std::size_t>(bytes))
            return std::nullopt;
        std::uint64_t value = 0;
        for (int i = 0; i < bytes; ++i)
            value |= std::uint64_t(static_cast<unsigned char>(bytes_[i])) << (8 * i);
        bytes_.remove_prefix(bytes);
        return value;
    }

    std::optional<std::string_view> Text(int lengthBytes) {
        const auto length = Number(lengthBytes);
        if (!length || *length > bytes_.size())
            return std::nullopt;
        const std::string_view text = bytes_.substr(0, *length);
        bytes_.remove_prefix(*length);
        return text;
    }

    bool AtEnd() const { return bytes_.empty(); }

private:
    std::string_view bytes_;
};

bool IsPlainFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

std::optional<Journal> DecodeBody(std::string_view body) {
    if (body.substr(0, kMagic.size()) != kMagic)
        return std::nullopt;
    Reader reader(body.substr(kMagic.size()));
    const auto operation = reader.Number(1);
    const auto count = reader.Number(4);
    if (!operation || !count || *operation < std::uint64_t(LedgerOperation::BookGame) ||
        *operation > std::uint64_t(LedgerOperation::RegisterParticipant))
        return std::nullopt;
    Journal journal;
    journal.Operation = static_cast<LedgerOperation>(*operation);
    for (std::uint64_t i = 0; i < *count; ++i) {
        const auto name = reader.Text(4);
        const auto existed = reader.Number(1);
        const auto before = reader.Text(8);
        if (!name || !existed || *existed > 1 || !before || !IsPlainFileName(*name))
            return std::nullopt;
        JournalEntry entry{std::string(*name), std::nullopt};
        if (*existed == 1)
            entry.Before = std::string(*before);
        else if (!before->empty())
            return std::nullopt;
        journal.Entries.push_back(std::move(entry));
    }
    if (!reader.AtEnd())
        return std::nullopt;
    return journal;
}

} // namespace

std::string EncodeJournal(const Journal& journal) {
    // Sized before it is filled: it holds whole data files, and every regrowth
    // would copy them and touch fresh pages again.
    std::size_t size = kMagic.size() + 1 + 4 + kTrailerSize;
    for (const JournalEntry& entry : journal.Entries)
        size += 4 + entry.FileName.size() + 1 + 8 + (entry.Before ? entry.Before->size() : 0);
    std::string out;
    out.reserve(size);
    out += kMagic;
    PutNumber(out, static_cast<std::uint8_t>(journal.Operation), 1);
    PutNumber(out, journal.Entries.size(), 4);
    for (const JournalEntry& entry : journal.Entries) {
        PutText(out, entry.FileName, 4);
        PutNumber(out, entry.Before ? 1 : 0, 1);
        PutText(out, entry.Before ? std::string_view(*entry.Before) : std::string_view(), 8);
    }
    const std::uint64_t length = out.size();
    const std::uint64_t checksum = Checksum(out);
    PutNumber(out, length, 8);
    PutNumber(out, checksum, 8);
    return out;
}

std::optional<Journal> DecodeJournal(std::string_view bytes) {
    if (bytes.size() < kTrailerSize)
        return std::nullopt;
    const std::string_view body = bytes.substr(0, bytes.size() - kTrailerSize);
    Reader trailer(bytes.substr(body.size()));
    if (trailer.Number(8) != body.size() || trailer.Number(8) != Checksum(body))
        return std::nullopt;
    return DecodeBody(body);
}
