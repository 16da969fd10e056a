#include "platform/Hashing.h"

#include <openssl/evp.h>
#include <stdexcept>
#include <xxhash.h>

ContentHash HashContent(std::string_view bytes) {
    XXH128_canonical_t canonical;
    XXH128_canonicalFromHash(&canonical, XXH3_128bits(bytes.data(), bytes.size()));
    ContentHash hash;
    static_assert(sizeof canonical.digest == sizeof hash);
    for (std::size_t i = 0; i < hash.size(); ++i)
        hash[i] = canonical.digest[i];
    return hash;
}

std::uint64_t HashPart(std::string_view bytes) {
    return XXH3_64bits(bytes.data(), bytes.size());
}

Sha256Digest Sha256(std::string_view bytes) {
    Sha256Digest digest;
    unsigned int size = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &size, EVP_sha256(), nullptr) != 1 ||
        size != digest.size())
        throw std::runtime_error("SHA-256 is not available");
    return digest;
}
