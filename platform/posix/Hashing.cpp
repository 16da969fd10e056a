/*
 * Computes SHA-256 with Nettle; the assertion ties the digest array to the size Nettle writes.
 */
#include "platform/Hashing.h"

#include <nettle/sha2.h>

namespace platform {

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
