#pragma once

#include <cstddef>
#include <string>

// Other INI parsers, as yardsticks for the store's load. Each parses the file
// at path into its own document and returns how many values it holds.
namespace peers {

// inih, its handler filling a document of sections and name=value lines.
std::size_t LoadWithInih(const std::string& path);

// SimpleIni (CSimpleIniA, duplicate keys kept).
std::size_t LoadWithSimpleIni(const std::string& path);

// QSettings with IniFormat, every key read.
std::size_t LoadWithQSettings(const std::string& path);

} // namespace peers
