#pragma once

#include <string>

namespace platform {

// The directory of the running executable, ending in "/".
std::string ExecutableDirectory();

} // namespace platform
