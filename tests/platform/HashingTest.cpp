#include "platform/Hashing.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using namespace platform;

namespace {

template <std::size_t N> std::string Hex(const std::array<std::uint8_t, N>& digest) {
    std::string text;
    char byte[3];
    for (std::uint8_t value : digest) {
        std::snprintf(byte, sizeof byte, "%02x", value);
        text += byte;
    }
    return text;
}

// Journals of the previous format are read with these: the published digests.
TEST(Hashing, Sha256GivesThePublishedDigests) {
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
    for (const auto& c : cases)
        EXPECT_EQ(Hex(Sha256(c.input)), c.digest) << c.input.size() << " bytes";
}

// The journal's hashes must stay what they were when it was written: a
// library that changed them would make every interrupted change look foreign.
TEST(Hashing, Xxh3GivesItsPublishedValues) {
    EXPECT_EQ(HashPart(""), 0x2D06800538D394C2ULL);
    EXPECT_EQ(Hex(HashContent("")), "99aa06d3014798d86001c324468d497f");
    // XXH3-128 as xxhsum -H2 prints it: short inputs and one of the long path.
    EXPECT_EQ(Hex(HashContent("a")), "a96faf705af16834e6c632b61e964e1f");
    EXPECT_EQ(Hex(HashContent("b")), "4b2212e31ac97fd4575a0b1c44d8843f");
    EXPECT_EQ(Hex(HashContent(std::string(1 << 20, 'x'))), "5b5eaa274f30aaa311ea1c8ad3937333");
}

} // namespace
