#pragma once

#include <string>

// The directory of the running executable, ending in "/".
std::string ExecutableDirectory();
