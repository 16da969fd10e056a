#pragma once

#include "platform/Clock.h"

#include <string>

class MessageBoxes;

// What the windows get from the program around them; tests build their own.
struct AppContext {
    MessageBoxes& boxes;
    std::string applicationDir; // where the data files live, ending in "/"
    std::string executableName; // the program's file name without directory
    platform::Clock clock;
};
