#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ledger {

// CSV fields as RFC 4180 has them, for the games record and the companion's
// export: one writer and one reader, so that what one program writes the
// other reads back byte for byte.

// Appends `field` to `out`: in double quotes with its quotes doubled when it
// holds a comma, a double quote, CR or LF; as it stands otherwise.
void AppendCsvField(std::string& out, std::string_view field);

// The field as AppendCsvField writes it.
std::string CsvField(std::string_view field);

// Splits single lines (no line end in them) into their fields. A field that
// begins with a double quote is quoted: up to the next lone quote, "" within
// it read as one quote, and bytes after its closing quote up to the comma
// kept as they stand; a quote anywhere else is taken as it stands. A quoted
// field never spans lines: one not closed on its line is a fault.
class CsvLineSplitter {
public:
    // Splits `line`; false when a quoted field is not closed on it. The
    // fields stay valid until the next Split and as long as `line` does.
    bool Split(std::string_view line);

    // The fields of the last line split: views into the line itself, or
    // into the splitter for a line that holds a quote.
    const std::vector<std::string_view>& Fields() const { return fields_; }

private:
    bool SplitQuoted(std::string_view line);

    std::vector<std::string_view> fields_;
    std::vector<std::string> unquoted_; // the fields of a line with a quote
};

} // namespace ledger
