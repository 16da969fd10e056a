#include "platform/Hashing.h"

#include <windows.h>

#include <bcrypt.h>
#include <stdexcept>

namespace platform {

// SHA-256 by the system's own cryptography (CNG). Only journals of the
// previous format need it, so the algorithm is opened for each use.
Sha256Digest Sha256(std::string_view bytes) {
    BCRYPT_ALG_HANDLE algorithm = nullptr;
    NTSTATUS status =
        ::BCryptOpenAlgorithmProvider(&algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, 0);
    Sha256Digest digest;
    if (status == 0) {
        status = ::BCryptHash(
            algorithm, nullptr, 0, reinterpret_cast<PUCHAR>(const_cast<char*>(bytes.data())),
            static_cast<ULONG>(bytes.size()), digest.data(), static_cast<ULONG>(digest.size()));
        ::BCryptCloseAlgorithmProvider(algorithm, 0);
    }
    if (status != 0)
        throw std::runtime_error("SHA-256 failed: " + std::to_string(status));
    return digest;
}

} // namespace platform
