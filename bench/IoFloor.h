#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The least any program must do for the same I/O: the floors the store is
// measured against.
namespace floors {

// Reads the whole file with one sized read and counts its lines with memchr.
std::size_t ReadAndCountLines(const std::string& path);

// Reads the whole file with one sized read.
std::string ReadWhole(const std::string& path);

// Replaces the file durably: a temporary file in the same folder, one write,
// fsync, rename over the target, fsync of the folder.
void ReplaceDurably(const std::string& path, std::string_view bytes);

// Writes the file in place durably: truncate, one write, fsync, fsync of the folder.
void WriteDurably(const std::string& path, std::string_view bytes);

// Unlinks the file and syncs its folder.
void RemoveDurably(const std::string& path);

} // namespace floors
