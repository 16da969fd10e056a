#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

// Bytes as a C string literal body: printable ASCII as is, everything else
// (code page 932 bytes included) as \xNN, so a report shows every byte.
inline std::string Escaped(std::string_view bytes) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && byte != '\\' && byte != '"') {
            out += c;
        } else {
            out += "\\x";
            out += kDigits[byte >> 4];
            out += kDigits[byte & 0xF];
        }
    }
    return out;
}

inline std::string Escaped(const std::vector<std::string>& list) {
    std::string out = "{";
    for (const std::string& item : list)
        out += "\"" + Escaped(item) + "\" ";
    return out + "}";
}

// A property that does not hold: print it and abort, so that libFuzzer
// reports a crash and keeps the input that caused it. The detail is built
// only on failure: describing a document on every check would slow the run.
template <class Detail> void Require(bool holds, const char* property, Detail&& detail) {
    if (holds)
        return;
    const std::string text = detail();
    std::fprintf(stderr, "\nPROPERTY FAILED: %s\n%s\n", property, text.c_str());
    std::abort();
}
