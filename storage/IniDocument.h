#pragma once

#include "platform/FileOps.h"
#include "storage/IniSectionIndex.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ledger {

namespace ini_grammar {
struct LoadedLine;
}

// One section of an INI document, copied out: its name and its lines as
// stored. A line holding "=" is a key line (name before the first "=", value
// after it); any other line is a bare line, whose name is the empty text.
struct IniSection {
    std::string name;
    std::vector<std::string> lines;
};

// The bytes a reader that shows what a damaged file holds loads, where a
// save's load stops (see IniDocument::Whole): a UTF-8 byte-order mark before
// the first line dropped, and each run of NUL bytes read as a line break, so
// the lines around it are read. Says what it found.
std::string ReadableIniBytes(std::string bytes, bool& byteOrderMark, int& nulRuns);

// An INI file held in memory as code page 932 bytes, never converted.
// Sections and lines keep their order; names may repeat, and every lookup by
// name finds the last match.
//
// The document keeps the file's bytes as loaded and refers into them: a line
// or name that loading took unchanged is a slice of those bytes, and only
// what loading normalised or a write made is held as added text. Sections are
// found through an index kept in step with them; a key is found in its
// section's lines.
//
// A caller that works on one section may say so when it loads: the sections
// before it are then parsed only if a read needs them, and saved as the bytes
// they were loaded from, as long as those bytes are exactly what a save of
// them gives. Every read, write and save gives what a whole load gives.
class IniDocument {
public:
    IniDocument() = default;
    explicit IniDocument(std::string path) : path_(std::move(path)) {}

    const std::string& Path() const { return path_; }
    // Every section copied out, in document order (the document holds no
    // IniSection of its own).
    std::vector<IniSection> CopySections() const;
    std::size_t SectionCount() const;

    // Called for one section: its name, and the lines a lookup by that name
    // finds (those of the last section of that name). Views into the
    // document, valid until it changes.
    using SectionVisitor =
        std::function<void(std::string_view name, const std::vector<std::string_view>& lines)>;
    // Visits every section in document order; one pass, nothing copied. The
    // visitor may read the document; changing or reloading it throws
    // std::logic_error.
    void VisitSectionsAsLookedUp(const SectionVisitor& visit) const;

    bool CaseSensitive() const { return caseSensitive_; }
    void SetCaseSensitive(bool value);

    // Replaces the content by the file at Path(); no file gives an empty
    // document. Throws FileOpenError, leaving the document empty.
    void Load();
    // The same for a caller that works on `section` (see above).
    void LoadForSection(std::string_view section);
    // The bytes of the file as the last load found them; nullopt when there
    // was no file. A transaction puts a file back to exactly these.
    const std::optional<std::string>& FileBytes() const { return fileBytes_; }
    // Hands over FileBytes() without a copy. The document is then unusable
    // (reads, writes and saves throw std::logic_error) until it is loaded
    // again: saved, it would write an empty file.
    std::optional<std::string> TakeFileBytes();

    // False when the loaded bytes hold more than this document: text after a
    // NUL byte (loading stops at the first one; NUL bytes alone at the end,
    // as a crash can leave them, count as nothing), or a UTF-8 byte-order mark
    // that hides the first line. Saving such a document would lose the rest.
    bool Whole() const { return whole_; }
    // Throws std::logic_error while a visit of its sections runs: the visitor
    // holds views into it, so it must not be replaced or changed.
    void CheckNotVisiting() const;
    // Throws DamagedFileError, naming the file, unless the document is Whole().
    void CheckSavable() const;
    // Replaces the content by the document these file bytes describe; they
    // become FileBytes().
    void LoadFromBytes(std::string bytes);
    void LoadFromBytesForSection(std::string bytes, std::string_view section);

    // The exact bytes of the file this document saves as.
    std::string SaveBytes() const;
    // Replaces the file at Path() by SaveBytes(); see ReplaceFileAtomically.
    // A document that is not Whole() is never saved (CheckSavable).
    void Save(platform::FileOps& ops = platform::SystemFileOps()) const;

    // The text after the first "=" of the key's line; empty when missing.
    std::string ReadString(std::string_view section, std::string_view ident) const;
    // The same, but nullopt when the section or the key is missing.
    std::optional<std::string> FindValue(std::string_view section, std::string_view ident) const;
    // Sets the key's line to ident + "=" + text, replacing the last line of
    // that name in place or appending; a missing section is appended.
    void WriteString(std::string_view section, std::string_view ident, std::string_view text);

    bool SectionExists(std::string_view section) const;
    // Compares without regard to letter case whatever CaseSensitive() says.
    bool ValueExists(std::string_view section, std::string_view ident) const;
    std::vector<std::string> ReadSection(std::string_view section) const;
    std::vector<std::string> ReadSections() const;
    std::vector<std::string> ReadSectionValues(std::string_view section) const;

private:
    static constexpr std::uint32_t kNone = IniSectionIndex::kNone;
    static constexpr std::uint32_t kBareLine = UINT32_MAX;

    // Where a piece of the document's text is: offsets below the size of the
    // loaded bytes are in them, offsets from there on in the added text.
    struct Text {
        std::uint32_t offset = 0;
        std::uint32_t size = 0;
    };
    struct Line {
        Text text;            // name=value, or the bare line
        std::uint32_t equals; // the offset of the first "=" in text, or kBareLine
    };
    // A section's lines are lineCount lines of lines_ from firstLine on.
    struct Section {
        Text name;
        std::uint32_t firstLine = 0;
        std::uint32_t lineCount = 0;
    };

    void Clear();
    void LoadBytes(std::string bytes, std::optional<std::string_view> section);
    void ParseLines(std::string_view text);
    // Parses the sections kept unparsed before those a section load parsed;
    // every read that may need them calls it first.
    void ParseHead() const;
    // A document that handed its bytes over cannot be read or saved, and
    // one whose sections are being visited cannot change, until reloaded.
    void CheckReadable() const;
    void CheckChangeable() const;
    bool ViewsAddedText(std::string_view text) const;
    std::string_view View(Text text) const;
    std::string_view LoadedView() const;
    Text LoadedText(std::string_view slice) const;
    Text AddText(std::initializer_list<std::string_view> parts);

    std::string_view LineName(const Line& line) const;
    std::string_view LineValue(const Line& line) const;

    // A line a load keeps, as its text (which it must keep: KeepsText), and
    // as it is added to the last section.
    Line KeptLine(const ini_grammar::LoadedLine& line) const;
    void AddLoadedLine(const ini_grammar::LoadedLine& line);
    std::uint32_t AddSection(Text name);
    void InsertLine(std::uint32_t section, Line line);
    void RebuildIndex() const;

    // The number of the last section of that name, or kNone.
    std::uint32_t FindSection(std::string_view name) const;
    // The index in lines_ of the section's last line of that name, or kNone.
    std::uint32_t FindLine(const Section& section, std::string_view name, bool caseSensitive) const;

    std::string path_;
    bool caseSensitive_ = false;
    std::optional<std::string> fileBytes_;
    std::string added_;
    // The parsed part of the document, which a read may extend to the whole
    // of it (ParseHead): mutable so that reads stay const.
    mutable std::vector<Line> lines_; // all lines, section after section
    mutable std::vector<Section> sections_;
    mutable IniSectionIndex index_;
    // Loaded bytes [0, headEnd_) are sections not parsed yet, in saved form
    // (IniSavedForm.h); the last section named headlessSection_, if the
    // document has one, is among those parsed.
    mutable std::uint32_t headEnd_ = 0;
    std::string headlessSection_;
    bool whole_ = true;
    bool handedOver_ = false;
    mutable int visiting_ = 0;
};

// The name of a stored line: the text before its first "=", or the empty text
// for a bare line; and its value, the text after that "=".
std::string_view IniLineName(std::string_view line);
std::string_view IniLineValue(std::string_view line);

// Whether two names match. Without case sensitivity ASCII a-z equal A-Z; the
// second byte of a double-byte code page 932 character is never folded, so
// two different Japanese characters never match.
bool SameIniName(std::string_view a, std::string_view b, bool caseSensitive);

} // namespace ledger
