/*
 * Checks Sha256 and Sha256Portable against known digests, then against each other on random bytes
 * of every length from 0 to 300.
 */
#include "platform/Sha256.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// The high four bits come first and each byte gives two digits, so 0x0a becomes "0a".
std::string Hex(const Sha256Digest& digest) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (const std::uint8_t byte : digest) {
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

TEST(Sha256, PublishedDigests) {
    // The third input has 56 bytes, one more than fits in a 64-byte block with the padding and the
    // length, so a second block is needed.
    const struct {
        std::string input;
        const char* digest;
    } cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'),
         "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Hex(Sha256(c.input)), c.digest) << c.input.size() << " bytes";
        EXPECT_EQ(Hex(Sha256Portable(c.input)), c.digest) << c.input.size() << " bytes";
    }
}

// Every length around the block and padding boundaries, through whichever
// transform the processor runs, against the portable one.
TEST(Sha256, FastFormAgreesWithPortableAtEveryLength) {
    // The fixed seed gives the same bytes in every run, so a failing length can be repeated.
    std::mt19937 random(17);
    std::string bytes;
    for (int length = 0; length <= 300; ++length) {
        EXPECT_EQ(Sha256(bytes), Sha256Portable(bytes)) << length << " bytes";
        bytes += static_cast<char>(random());
    }
}

} // namespace
