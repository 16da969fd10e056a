#pragma once

#include <string_view>

namespace evening {

// Whether two names (code page 932) show as the same text with letter case
// ignored, which is how a name box finds an entry: through their Unicode form,
// so that two byte forms of one character match too, upper and lower case
// alike in every alphabet code page 932 holds (ASCII, full-width Latin,
// Greek, Cyrillic, Roman numerals).
bool SameNameAsShown(std::string_view a, std::string_view b);

} // namespace evening
