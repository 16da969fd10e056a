/*
 * Writes single CSV fields and splits one line back into its fields. Split sends a line without a
 * double quote down a path that only takes views into the caller's text; a line with one goes to
 * SplitQuoted, which builds the unquoted fields in strings of the splitter. Both paths end in the
 * same list of views, which the next Split replaces.
 */
#include "storage/CsvField.h"

namespace ledger {

void AppendCsvField(std::string& out, std::string_view field) {
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += field;
        return;
    }
    out += '"';
    for (const char c : field) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

std::string CsvField(std::string_view field) {
    std::string out;
    AppendCsvField(out, field);
    return out;
}

bool CsvLineSplitter::Split(std::string_view line) {
    fields_.clear();
    if (line.find('"') != std::string_view::npos)
        return SplitQuoted(line);
    // The common line: split where the commas are, copying nothing.
    for (std::size_t start = 0;;) {
        const std::size_t comma = line.find(',', start);
        // With no comma left the count is at least as long as the rest, so substr takes all of it;
        // an empty line gives one empty field.
        fields_.push_back(line.substr(start, comma - start));
        if (comma == std::string_view::npos)
            return true;
        start = comma + 1;
    }
}

bool CsvLineSplitter::SplitQuoted(std::string_view line) {
    unquoted_.assign(1, std::string());
    bool quoted = false;
    bool wasQuoted = false; // the field began with a quote
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        std::string& field = unquoted_.back();
        // Inside the quotes a comma is plain text: "a,""b"c,d is read as the two fields a,"bc and
        // d.
        if (quoted) {
            if (c != '"')
                field += c;
            else if (i + 1 < line.size() && line[i + 1] == '"')
                field += line[++i];
            else
                quoted = false;
        } else if (c == '"' && field.empty() && !wasQuoted) {
            quoted = wasQuoted = true;
        } else if (c == ',') {
            unquoted_.emplace_back();
            wasQuoted = false;
        } else {
            field += c;
        }
    }
    // The views are taken only now: the strings no longer move.
    fields_.assign(unquoted_.begin(), unquoted_.end());
    return !quoted;
}

} // namespace ledger
