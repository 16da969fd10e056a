#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace evening {

// Code page 932 lines kept end to end in one buffer, so that tens of thousands
// of lines cost a few allocations.
class StoredLines {
public:
    StoredLines() = default;
    explicit StoredLines(const std::vector<std::string>& lines);

    void Add(std::string_view line);
    std::size_t Count() const { return ends_.size(); }
    std::string_view operator[](std::size_t index) const;

private:
    std::string bytes_;
    std::vector<std::size_t> ends_; // where each line ends in bytes_
};

} // namespace evening
