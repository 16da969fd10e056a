/*
 * Computes SHA-256 over a byte string held whole in memory. Hash feeds the full 64-byte blocks
 * straight from the caller's bytes to a Transform, then builds the padded end in a local buffer
 * and feeds it through the same Transform, so both calls advance one eight-word state. The
 * Transform is either plain C++ or, on x86 processors that report the needed instructions, one
 * built on the SHA extensions; both must leave the same state for the same input. Sha256 picks
 * between them once, Sha256Portable bypasses the choice.
 */
#include "platform/Sha256.h"

#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <immintrin.h>
#define JANSETTLE_SHA_NI 1
#endif

namespace {

constexpr std::uint32_t kRoundConstants[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

constexpr std::uint32_t kInitialState[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                            0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};

using Transform = void (*)(std::uint32_t state[8], const std::uint8_t* data, std::size_t blocks);

// n must lie between 1 and 31, since n = 0 would shift left by 32, which is undefined; the calls
// here use 2 to 25.
constexpr std::uint32_t Rotate(std::uint32_t x, int n) {
    return (x >> n) | (x << (32 - n));
}

void TransformPortable(std::uint32_t state[8], const std::uint8_t* data, std::size_t blocks) {
    for (; blocks > 0; --blocks, data += 64) {
        std::uint32_t w[64];
        // The message words are big-endian: bytes 61 62 63 80 become 0x61626380 on a host of
        // either byte order.
        for (int i = 0; i < 16; ++i)
            w[i] = std::uint32_t(data[4 * i]) << 24 | std::uint32_t(data[4 * i + 1]) << 16 |
                   std::uint32_t(data[4 * i + 2]) << 8 | data[4 * i + 3];
        for (int i = 16; i < 64; ++i) {
            const std::uint32_t s0 =
                Rotate(w[i - 15], 7) ^ Rotate(w[i - 15], 18) ^ (w[i - 15] >> 3);
            const std::uint32_t s1 = Rotate(w[i - 2], 17) ^ Rotate(w[i - 2], 19) ^ (w[i - 2] >> 10);
            w[i] = w[i - 16] + s0 + w[i - 7] + s1;
        }
        std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
        std::uint32_t e = state[4], f = state[5], g = state[6], h = state[7];
        for (int i = 0; i < 64; ++i) {
            const std::uint32_t s1 = Rotate(e, 6) ^ Rotate(e, 11) ^ Rotate(e, 25);
            const std::uint32_t choice = (e & f) ^ (~e & g);
            const std::uint32_t t1 = h + s1 + choice + kRoundConstants[i] + w[i];
            const std::uint32_t s0 = Rotate(a, 2) ^ Rotate(a, 13) ^ Rotate(a, 22);
            const std::uint32_t majority = (a & b) ^ (a & c) ^ (b & c);
            // The order matters: each variable takes its neighbour's old value, and e needs the
            // old d before d is overwritten.
            h = g;
            g = f;
            f = e;
            e = d + t1;
            d = c;
            c = b;
            b = a;
            a = t1 + s0 + majority;
        }
        // Adding to the state from before the block chains the blocks; the sums wrap modulo 2^32.
        state[0] += a;
        state[1] += b;
        state[2] += c;
        state[3] += d;
        state[4] += e;
        state[5] += f;
        state[6] += g;
        state[7] += h;
    }
}

#ifdef JANSETTLE_SHA_NI
// Four rounds per step with the SHA extensions; the state is kept as the
// halves ABEF and CDGH that the instructions work on.
__attribute__((target("sha,sse4.1"))) void
TransformShaNi(std::uint32_t state[8], const std::uint8_t* data, std::size_t blocks) {
    // Reverses the bytes inside each 32-bit lane, as the loads are little-endian and the message
    // words big-endian.
    const __m128i byteSwap = _mm_set_epi64x(0x0c0d0e0f08090a0bULL, 0x0405060700010203ULL);
    __m128i cdab =
        _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(state)), 0xB1);
    __m128i efgh =
        _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(state + 4)), 0x1B);
    // Named from the top lane down, cdab and efgh combine to A B E F here and to C D G H on the
    // next line.
    __m128i abef = _mm_alignr_epi8(cdab, efgh, 8);
    __m128i cdgh = _mm_blend_epi16(efgh, cdab, 0xF0);

    for (; blocks > 0; --blocks, data += 64) {
        const __m128i abefBefore = abef;
        const __m128i cdghBefore = cdgh;
        __m128i w[16];
        for (int step = 0; step < 16; ++step) {
            if (step < 4) {
                w[step] = _mm_shuffle_epi8(
                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 16 * step)), byteSwap);
            } else {
                // msg1 gives W[t-16] + s0(W[t-15]), the shifted pair supplies W[t-7], and msg2
                // adds s1(W[t-2]), also for the upper two words, which depend on the lower two
                // just computed.
                __m128i next = _mm_sha256msg1_epu32(w[step - 4], w[step - 3]);
                next = _mm_add_epi32(next, _mm_alignr_epi8(w[step - 1], w[step - 2], 4));
                w[step] = _mm_sha256msg2_epu32(next, w[step - 1]);
            }
            __m128i message = _mm_add_epi32(
                w[step],
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(kRoundConstants + 4 * step)));
            // Each call runs two rounds on the low two message lanes and returns the new ABEF,
            // while the old ABEF serves as the new CDGH. After the first call the two names are
            // therefore swapped, and the second call swaps them back.
            cdgh = _mm_sha256rnds2_epu32(cdgh, abef, message);
            message = _mm_shuffle_epi32(message, 0x0E);
            abef = _mm_sha256rnds2_epu32(abef, cdgh, message);
        }
        abef = _mm_add_epi32(abef, abefBefore);
        cdgh = _mm_add_epi32(cdgh, cdghBefore);
    }

    const __m128i feba = _mm_shuffle_epi32(abef, 0x1B);
    const __m128i dchg = _mm_shuffle_epi32(cdgh, 0xB1);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(state), _mm_blend_epi16(feba, dchg, 0xF0));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(state + 4), _mm_alignr_epi8(dchg, feba, 8));
}
#endif

#ifdef JANSETTLE_SHA_NI
// CPUID: SSE4.1 is bit 19 of ECX in leaf 1, the SHA extensions bit 29 of EBX
// in leaf 7.
bool HasShaExtensions() {
    unsigned a = 0, b = 0, c = 0, d = 0;
    // A leaf the processor lacks makes the query return 0, which counts as no support.
    if (__get_cpuid(1, &a, &b, &c, &d) == 0 || (c & (1u << 19)) == 0)
        return false;
    return __get_cpuid_count(7, 0, &a, &b, &c, &d) != 0 && (b & (1u << 29)) != 0;
}
#endif

Transform FastestTransform() {
#ifdef JANSETTLE_SHA_NI
    if (HasShaExtensions())
        return TransformShaNi;
#endif
    return TransformPortable;
}

Sha256Digest Hash(std::string_view bytes, Transform transform) {
    std::uint32_t state[8];
    std::memcpy(state, kInitialState, sizeof state);
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const std::size_t wholeBlocks = bytes.size() / 64;
    transform(state, data, wholeBlocks);

    // The tail, the 0x80 marker and the bit length fill one or two blocks.
    std::uint8_t tail[128] = {};
    const std::size_t rest = bytes.size() % 64;
    std::memcpy(tail, data + wholeBlocks * 64, rest);
    tail[rest] = 0x80;
    // Marker and length need 9 bytes. With rest = 55 the marker sits at 55 and the length at 56 to
    // 63; with rest = 56 the length moves to bytes 120 to 127, the end of a second block.
    const std::size_t tailBlocks = rest < 56 ? 1 : 2;
    const std::uint64_t bits = std::uint64_t(bytes.size()) * 8;
    // Stores the length big-endian from the last byte backwards: 3 input bytes give 24 bits, so
    // the final byte is 0x18.
    for (int i = 0; i < 8; ++i)
        tail[tailBlocks * 64 - 1 - i] = static_cast<std::uint8_t>(bits >> (8 * i));
    transform(state, tail, tailBlocks);

    Sha256Digest digest;
    for (int i = 0; i < 8; ++i) {
        digest[4 * i] = static_cast<std::uint8_t>(state[i] >> 24);
        digest[4 * i + 1] = static_cast<std::uint8_t>(state[i] >> 16);
        digest[4 * i + 2] = static_cast<std::uint8_t>(state[i] >> 8);
        digest[4 * i + 3] = static_cast<std::uint8_t>(state[i]);
    }
    return digest;
}

} // namespace

Sha256Digest Sha256(std::string_view bytes) {
    // Initialised on the first call, thread-safely, so the processor is queried once.
    static const Transform transform = FastestTransform();
    return Hash(bytes, transform);
}

Sha256Digest Sha256Portable(std::string_view bytes) {
    return Hash(bytes, TransformPortable);
}
