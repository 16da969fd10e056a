#pragma once

#include "storage/Journal.h"

#include <string>

// The journal's byte layout written out a second time, from the layout alone,
// for both formats the reader accepts: 3 (XXH3, with inodes) is what
// EncodeJournal writes, 2 (SHA-256, no inodes) what the previous release
// wrote and what no code of the program writes any more.
enum class JournalFormat { Current, Previous };

std::string ModelJournalBytes(const ledger::Journal& journal, JournalFormat format);

// The bytes with every check and hash recomputed where the layout puts them
// (the head's check, each record's before hash and check, the end's length),
// whatever the fields hold: so that a fuzzer's bytes reach what lies behind
// the checks. Bytes of neither format, or too short for a part, are left as
// they are from there on.
std::string ResealJournal(std::string bytes);

// A state as the given format stores it: the hash of that format, no inode
// where the format has none.
ledger::FileState ModelState(const std::optional<std::string>& bytes, JournalFormat format,
                             std::uint64_t inode = 0);

// The journal a whole reading describes (each entry's record, bytes included).
ledger::Journal JournalOf(const ledger::JournalReading& reading);
