#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

// The fuzz inputs that describe a structure (a game, a folder plan) are read
// and written with these: numbers little endian, a byte string after its
// two-byte length. An input that runs short reads as zeros and empty strings.
class FuzzInputReader {
public:
    explicit FuzzInputReader(std::string_view input) : rest_(input) {}

    std::uint8_t Byte() {
        if (rest_.empty())
            return 0;
        const auto byte = static_cast<std::uint8_t>(rest_[0]);
        rest_.remove_prefix(1);
        return byte;
    }

    std::uint64_t Unsigned(int bytes) {
        std::uint64_t value = 0;
        for (int i = 0; i < bytes; ++i)
            value |= std::uint64_t(Byte()) << (8 * i);
        return value;
    }

    std::string Text() {
        const std::size_t size = std::min<std::size_t>(Unsigned(2), rest_.size());
        std::string text(rest_.substr(0, size));
        rest_.remove_prefix(size);
        return text;
    }

    std::string_view Rest() const { return rest_; }

private:
    std::string_view rest_;
};

inline void PutUnsigned(std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

inline void PutText(std::string& out, const std::string& text) {
    PutUnsigned(out, text.size(), 2);
    out += text;
}
