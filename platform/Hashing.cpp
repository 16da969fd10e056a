#include "platform/Hashing.h"

#include <xxhash.h>

// On x86-64 the library picks the widest vector unit the processor has
// (AVX2, AVX-512) at run time; its plain entry points use SSE2 alone. Where
// the header is compiled in whole (Windows), there is no dispatcher.
#if defined(__x86_64__) && !defined(XXH_INLINE_ALL)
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

} // namespace platform
