#include "platform/MemoryReuse.h"

namespace platform {

// The Windows heap keeps freed blocks for reuse by itself; there is nothing
// to set.
void KeepFreedMemoryForReuse() {}

} // namespace platform
