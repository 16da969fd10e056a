#include "platform/Hashing.h"

#include <nettle/sha2.h>
#include <xxhash.h>

// On x86-64 the library picks the widest vector unit the processor has
// (AVX2, AVX-512) at run time; its plain entry points use SSE2 alone.
#if defined(__x86_64__)
#include <xxh_x86dispatch.h>
#define JANSETTLE_XXH3_64 XXH3_64bits_dispatch
#define JANSETTLE_XXH3_128 XXH3_128bits_dispatch
#else
#define JANSETTLE_XXH3_64 XXH3_64bits
#define JANSETTLE_XXH3_128 XXH3_128bits
#endif

namespace platform {

ContentHash HashContent(std::string_view bytes) {
    XXH128_canonical_t canonical;
    XXH128_canonicalFromHash(&canonical, JANSETTLE_XXH3_128(bytes.data(), bytes.size()));
    ContentHash hash;
    static_assert(sizeof canonical.digest == sizeof hash);
    for (std::size_t i = 0; i < hash.size(); ++i)
        hash[i] = canonical.digest[i];
    return hash;
}

std::uint64_t HashPart(std::string_view bytes) {
    return JANSETTLE_XXH3_64(bytes.data(), bytes.size());
}

Sha256Digest Sha256(std::string_view bytes) {
    sha256_ctx context;
    sha256_init(&context);
    sha256_update(&context, bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data()));
    Sha256Digest digest;
    static_assert(sizeof digest == SHA256_DIGEST_SIZE);
    sha256_digest(&context, digest.size(), digest.data());
    return digest;
}

} // namespace platform
