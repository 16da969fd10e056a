#pragma once

#include <string>
#include <string_view>

namespace platform {

// The program names files in UTF-8; Windows names them in UTF-16. Every file
// call goes through the wide (W) functions, so a folder named in Japanese
// works whatever the system's code page.
std::wstring WideText(std::string_view utf8);
std::string Utf8Text(std::wstring_view wide);

} // namespace platform
