/*
 * Pins down how a CSV field is quoted when written and how a line is split into fields, then ties
 * the two together with a round trip. Fields are raw bytes, code page 932 text among them. Where a
 * test splits several lines it reuses one CsvLineSplitter, so state left over from an earlier line
 * would show up as wrong fields.
 */
#include "storage/CsvField.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ledger;

namespace {

// Copies the views, as a vector of strings cannot be compared with a vector of views directly.
std::vector<std::string> Strings(const std::vector<std::string_view>& views) {
    return {views.begin(), views.end()};
}

TEST(CsvField, QuotedOnlyWhereAFieldNeedsIt) {
    const struct {
        std::string field;
        std::string written;
    } cases[] = {
        {"", ""},
        {"abc", "abc"},
        {" padded ", " padded "},
        {"\x95\x5C", "\x95\x5C"}, // 表: a second byte "\" needs nothing
        {"=SUM(1)", "=SUM(1)"},
        {"a,b", "\"a,b\""},
        {"x\"y", "\"x\"\"y\""},
        {"\"", "\"\"\"\""},
        {"a\rb", "\"a\rb\""},
        {"a\nb", "\"a\nb\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CsvField(c.field), c.written) << c.field;
        // Starting from "x," shows that the field is added after what the line already holds, with
        // no comma of its own.
        std::string line = "x,";
        AppendCsvField(line, c.field);
        EXPECT_EQ(line, "x," + c.written) << c.field;
    }
}

// Commas outside quotes separate, so n of them give n + 1 fields: the empty line is one empty
// field and "," is two.
TEST(CsvField, ALineSplitsIntoItsFields) {
    const struct {
        std::string line;
        std::vector<std::string> fields;
    } cases[] = {
        {"", {""}},
        {",", {"", ""}},
        {"a,b,c", {"a", "b", "c"}},
        {"\"a,b\",c", {"a,b", "c"}},
        {"\"x\"\"y\"", {"x\"y"}},
        {"\"\"", {""}},
        {"\"\"\"\"", {"\""}},
        {"a,\"\",b", {"a", "", "b"}},
        // A quote that does not begin a field stands as it is.
        {"a\"b,c", {"a\"b", "c"}},
        {" \"a,b\"", {" \"a", "b\""}},
        // What follows a closing quote belongs to the field.
        {"\"ab\"c,d", {"abc", "d"}},
        {"\"ab\"\"c\",d", {"ab\"c", "d"}},
        {"\"a\rb\",c", {"a\rb", "c"}},
    };
    CsvLineSplitter splitter;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        ASSERT_TRUE(splitter.Split(c.line));
        EXPECT_EQ(Strings(splitter.Fields()), c.fields);
    }
}

// A doubled quote is content and closes nothing: in "x"" the field opens, holds x and a quote, and
// is still open at the end.
TEST(CsvField, AQuoteLeftOpenOnItsLineIsAFault) {
    CsvLineSplitter splitter;
    for (const std::string line : {"\"", "\"a,b", "a,\"b", "\"x\"\"", "\"a\",\"b", "a,b,\"c\"\""}) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(splitter.Split(line));
    }
}

TEST(CsvField, FieldsWrittenSplitBackAsThemselves) {
    // A list of no fields has no place here: it would be written as an empty line, which reads
    // back as one empty field.
    const std::vector<std::vector<std::string>> lines = {
        {""},
        {"", ""},
        {"a", "b,c", "\"", "\"\"", "d"},
        {"\"a", "a\"", "\",\"", "\x95\x5C", " "},
        {"a\rb", ",", "x\"y\"z"},
    };
    CsvLineSplitter splitter;
    for (const std::vector<std::string>& fields : lines) {
        std::string line;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (i > 0)
                line += ',';
            AppendCsvField(line, fields[i]);
        }
        SCOPED_TRACE(line);
        ASSERT_TRUE(splitter.Split(line));
        EXPECT_EQ(Strings(splitter.Fields()), fields);
    }
}

// The reader of years of games relies on it: a line without a quote is cut
// into views of its own bytes, nothing copied.
TEST(CsvField, ALineWithoutAQuoteIsSplitIntoViewsOfItsBytes) {
    const std::string line = "2003/11/08_9:05_Back,3,,x";
    CsvLineSplitter splitter;
    ASSERT_TRUE(splitter.Split(line));
    const std::vector<std::string_view>& fields = splitter.Fields();
    ASSERT_EQ(fields.size(), 4u);
    EXPECT_EQ(fields[0].data(), line.data());
    // The key takes bytes 0 to 19 and its comma byte 20, so "3" is at 21; the empty field sits at
    // 23 and "x" at 24.
    EXPECT_EQ(fields[1].data(), line.data() + 21);
    EXPECT_EQ(fields[3].data(), line.data() + 24);
}

} // namespace
