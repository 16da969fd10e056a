// Fuzz target for the INI store: every input is tried both as a data file
// and as a script of key writes.
#include "IniProperties.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckLoadedFile(bytes);
    CheckWrittenDocument(bytes);
    return 0;
}
