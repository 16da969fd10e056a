/*
 * Appends lines to one buffer without separators and finds them again by their end offsets.
 */
#include "evening/StoredLines.h"

namespace evening {

StoredLines::StoredLines(const std::vector<std::string>& lines) {
    ends_.reserve(lines.size());
    for (const std::string& line : lines)
        Add(line);
}

void StoredLines::Add(std::string_view line) {
    bytes_ += line;
    ends_.push_back(bytes_.size());
}

std::string_view StoredLines::operator[](std::size_t index) const {
    const std::size_t begin = index == 0 ? 0 : ends_[index - 1];
    return std::string_view(bytes_).substr(begin, ends_[index] - begin);
}

} // namespace evening
