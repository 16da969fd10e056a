#pragma once

#include <string_view>

// The bytes as a file: the store loads them as the format's rules say, saves
// exactly the bytes those rules give, loads its own save back as the same
// document (so a second save changes nothing), and every read finds what the
// rules say it finds.
void CheckLoadedFile(std::string_view bytes);

// The bytes as a file to start from and a script of key writes on it:
// writes that keep to the format's limits change the document as the write
// rules say, and the result saves and loads back the same, every key
// readable under its own name.
void CheckWrittenDocument(std::string_view bytes);
