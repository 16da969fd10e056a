/*
 * Holds an INI file as its loaded bytes plus a buffer of added text, and keeps sections and lines
 * as offsets into the two, so that most text is copied only on a save or a read. All lines stand
 * in one list where each section owns a consecutive span, and an index finds sections by name. A
 * load for one section may leave the leading bytes, the head, unparsed until ParseHead is needed.
 * Reads refuse a document whose bytes were handed over; changes are also refused while its
 * sections are visited.
 */
#include "storage/IniDocument.h"

#include "platform/CodePage.h"
#include "platform/Exceptions.h"
#include "platform/FileAccess.h"
#include "storage/IniLineScan.h"
#include "storage/IniSavedForm.h"

#include <stdexcept>
#include <utility>

using namespace platform;

namespace ledger {

namespace {

using ini_grammar::kKeySeparator;
using ini_grammar::LineKind;
using ini_grammar::LoadedLine;

// The "=" of a key line, as a piece of a line's text.
constexpr std::string_view kSeparatorText(&kKeySeparator, 1);

// Calls visit with what a load makes of each line of the text, in order.
template <class Visit> void ForEachLoadedLine(std::string_view text, Visit visit) {
    for (std::size_t start = 0; start < text.size();) {
        const ini_scan::LineExtent extent = ini_scan::ScanLine(text, start);
        visit(ini_scan::LoadScannedLine(text, start, extent));
        start = ini_grammar::NextLineStart(text, extent.end);
    }
}

bool StartsWithByteOrderMark(std::string_view bytes) {
    return bytes.starts_with(kUtf8ByteOrderMark);
}

// Whether the document these bytes load into holds everything they say;
// `nul` is the position of the first NUL byte.
bool LoadsWhole(std::string_view bytes, std::size_t nul) {
    if (StartsWithByteOrderMark(bytes))
        return false;
    // NUL bytes that only pad the end of the file lose nothing. Any other byte after the first NUL
    // would be lost by a save, so such a document does not count as whole.
    return nul == std::string_view::npos ||
           bytes.find_first_not_of(ini_grammar::kEndOfText, nul) == std::string_view::npos;
}

// Builds the saved bytes in a buffer of their exact size. Pieces that stand
// one after the other in the loaded bytes, as they do throughout a file that
// this store saved, are copied as one run: a piece continues the run when it
// is the next slice of the loaded bytes, or a separator equal to the next
// loaded bytes. Without a run, the run is empty at the end of those bytes.
class SavedBytes {
public:
    SavedBytes(std::string_view loaded, std::size_t size)
        : end_(loaded.data() + loaded.size()), runStart_(end_), next_(end_), loaded_(loaded) {
        bytes_.reserve(size);
    }

    void Put(std::string_view piece) {
        // The test is by address, not content: only the slice that lies right behind the run in
        // the loaded bytes extends it, and nothing is copied yet.
        if (piece.data() == next_)
            next_ += piece.size();
        else
            Restart(piece);
    }
    void Put(char separator) {
        // A separator comes from a constant and has no place in the loaded bytes, so it is
        // compared by value. The test against end_ comes first because next_ may not be read
        // there.
        if (next_ != end_ && *next_ == separator)
            ++next_;
        else
            Restart(std::string_view(&separator, 1));
    }
    void PutLineBreak() {
        constexpr std::string_view kBreak = ini_grammar::kSavedLineBreak;
        if (std::string_view(next_, static_cast<std::size_t>(end_ - next_)).starts_with(kBreak))
            next_ += kBreak.size();
        else
            Restart(kBreak);
    }

    std::string Take() {
        Flush();
        return std::move(bytes_);
    }

private:
    void Flush() {
        bytes_.append(runStart_, static_cast<std::size_t>(next_ - runStart_));
        runStart_ = next_ = end_;
    }
    void Restart(std::string_view piece) {
        // The pending run goes out first, which keeps the pieces in the order they were put.
        Flush();
        if (piece.data() >= loaded_.data() && piece.data() < end_) {
            runStart_ = piece.data();
            next_ = runStart_ + piece.size();
        } else {
            // A piece from outside the loaded bytes is copied at once. The view that Put makes of
            // its separator argument is gone when that call returns, so it could not wait for a
            // later Flush.
            bytes_.append(piece);
        }
    }

    const char* end_;
    const char* runStart_;
    const char* next_;
    std::string_view loaded_;
    std::string bytes_;
};

} // namespace

std::string_view IniLineName(std::string_view line) {
    // The first "=" divides the line: "a=b=c" has the name "a" and the value "b=c". A line without
    // one has an empty name and an empty value.
    const size_t equals = line.find(kKeySeparator);
    return equals == std::string_view::npos ? std::string_view() : line.substr(0, equals);
}

std::string_view IniLineValue(std::string_view line) {
    const size_t equals = line.find(kKeySeparator);
    return equals == std::string_view::npos ? std::string_view() : line.substr(equals + 1);
}

bool SameIniName(std::string_view a, std::string_view b, bool caseSensitive) {
    return caseSensitive ? a == b : SameTextAscii(a, b);
}

void IniDocument::Clear() {
    fileBytes_.reset();
    added_.clear();
    lines_.clear();
    sections_.clear();
    index_.Clear();
    headEnd_ = 0;
    headlessSection_.clear();
    whole_ = true;
    handedOver_ = false;
}

std::optional<std::string> IniDocument::TakeFileBytes() {
    CheckChangeable();
    std::optional<std::string> bytes = std::move(fileBytes_);
    Clear();
    // Clear resets this mark, so it is set afterwards. From here on CheckReadable throws until a
    // load clears the document again.
    handedOver_ = true;
    return bytes;
}

void IniDocument::CheckReadable() const {
    // An emptied document saved under its path would empty the file.
    if (handedOver_)
        throw std::logic_error("INI document " + path_ + " used after its bytes were handed over");
}

void IniDocument::CheckNotVisiting() const {
    if (visiting_ > 0)
        throw std::logic_error("INI document " + path_ + " changed while its sections are visited");
}

void IniDocument::CheckChangeable() const {
    CheckReadable();
    CheckNotVisiting();
}

bool IniDocument::ViewsAddedText(std::string_view text) const {
    // Tells by address whether the text lies in added_, where an append may move it. An empty text
    // has no bytes to lose and counts as outside.
    return !text.empty() && text.data() >= added_.data() &&
           text.data() < added_.data() + added_.size();
}

void IniDocument::Load() {
    CheckNotVisiting();
    // Cleared before the read, so a read that throws or finds no file leaves an empty document and
    // not the old one.
    Clear();
    std::optional<std::string> bytes = ReadFileBytes(path_);
    if (bytes)
        LoadFromBytes(std::move(*bytes));
}

void IniDocument::LoadForSection(std::string_view section) {
    CheckNotVisiting();
    Clear();
    std::optional<std::string> bytes = ReadFileBytes(path_);
    if (bytes)
        LoadFromBytesForSection(std::move(*bytes), section);
}

void IniDocument::LoadFromBytes(std::string bytes) {
    LoadBytes(std::move(bytes), std::nullopt);
}

void IniDocument::LoadFromBytesForSection(std::string bytes, std::string_view section) {
    LoadBytes(std::move(bytes), section);
}

void IniDocument::LoadBytes(std::string bytes, std::optional<std::string_view> section) {
    CheckNotVisiting();
    Clear();
    // Offsets are held in 32 bits, and kBareLine itself is taken as the mark of a line without
    // "=", so sizes have to stay below it.
    if (bytes.size() >= kBareLine)
        throw std::length_error("INI document of 4 GiB or more");
    fileBytes_ = std::move(bytes);
    const std::size_t nul = fileBytes_->find(ini_grammar::kEndOfText);
    whole_ = LoadsWhole(*fileBytes_, nul);
    // A NUL byte ends the text.
    const std::string_view text = LoadedView().substr(0, nul);
    // Only a document that loads whole may leave a head unparsed; any other is parsed from its
    // first byte.
    if (section && whole_) {
        headEnd_ = static_cast<std::uint32_t>(SavedFormHeadEnd(text, *section, caseSensitive_));
        headlessSection_ = *section;
    }
    // Parsing starts behind the head, yet the offsets come out right because LoadedText measures
    // from the start of the whole file.
    ParseLines(text.substr(headEnd_));
}

// KeptLine and AddLoadedLine are inline: every loaded line passes through
// them, and a call would keep each LoadedLine in memory.
inline IniDocument::Line IniDocument::KeptLine(const LoadedLine& line) const {
    // The kept text begins with the name and the "=" follows directly, so the length of the name
    // is also the position of the "=".
    return {LoadedText(line.text),
            line.kind == LineKind::Key ? static_cast<std::uint32_t>(line.name.size()) : kBareLine};
}

// A line keeps its bytes unless blanks touch a key line's "=", which never
// happens in a file this store saved; otherwise name=value goes to the added
// text.
inline void IniDocument::AddLoadedLine(const LoadedLine& line) {
    // A line "a = 1" is stored in the added text as "a=1", with its "=" at position 1.
    if (line.KeepsText())
        lines_.push_back(KeptLine(line));
    else
        lines_.push_back({AddText({line.name, kSeparatorText, line.value}),
                          static_cast<std::uint32_t>(line.name.size())});
    // While parsing, the last section's lines are the end of lines_, so appending a line and
    // counting it here is enough to keep its span whole.
    ++sections_.back().lineCount;
}

// Parses lines into sections after those already parsed; `text` is a slice
// of the loaded bytes.
void IniDocument::ParseLines(std::string_view text) {
    // Lines before the first header belong to no section and are left out. When a head was split
    // off, the rest must therefore open with a header, or its first lines would be lost.
    ForEachLoadedLine(text, [&](const LoadedLine& line) {
        if (line.kind == LineKind::Header)
            AddSection(LoadedText(line.name));
        else if (line.kind != LineKind::Dropped && !sections_.empty())
            AddLoadedLine(line);
    });
}

void IniDocument::ParseHead() const {
    if (headEnd_ == 0)
        return;
    // The head is in saved form: every line it keeps keeps its text, so no
    // text is added.
    std::vector<Section> sections;
    // The merged lists are built apart and moved in only when complete, so the members stay as
    // they were if an allocation fails on the way.
    std::vector<Line> lines;
    ForEachLoadedLine(LoadedView().substr(0, headEnd_), [&](const LoadedLine& line) {
        if (line.kind == LineKind::Header) {
            sections.push_back(
                {LoadedText(line.name), static_cast<std::uint32_t>(lines.size()), 0});
        } else if (line.kind != LineKind::Dropped) {
            lines.push_back(KeptLine(line));
            // There is no check for an empty list here, so the head has to begin with a header.
            ++sections.back().lineCount;
        }
    });
    const auto headLines = static_cast<std::uint32_t>(lines.size());
    for (Section section : sections_) {
        section.firstLine += headLines;
        sections.push_back(section);
    }
    lines.insert(lines.end(), lines_.begin(), lines_.end());
    sections_ = std::move(sections);
    lines_ = std::move(lines);
    headEnd_ = 0; // headlessSection_ means nothing from here on
    // The section numbers have shifted by the sections of the head, so the old index entries point
    // at the wrong ones.
    RebuildIndex();
}

std::uint32_t IniDocument::AddSection(Text name) {
    const auto number = static_cast<std::uint32_t>(sections_.size());
    // A new section owns no lines yet and starts at the end of lines_. A header that repeats an
    // earlier name still gets its own entry, so a save writes both.
    sections_.push_back({name, static_cast<std::uint32_t>(lines_.size()), 0});
    const std::string_view view = View(name);
    index_.Add(view, number, [&](std::uint32_t other) {
        return SameIniName(View(sections_[other].name), view, caseSensitive_);
    });
    return number;
}

void IniDocument::InsertLine(std::uint32_t section, Line line) {
    Section& s = sections_[section];
    // The line goes behind the last one of its section, and each later section then starts one
    // line further on. With spans starting at 0 and 2, a line added to the first lands at index 2
    // and the second span starts at 3.
    lines_.insert(lines_.begin() + s.firstLine + s.lineCount, line);
    ++s.lineCount;
    for (std::size_t later = section + 1; later < sections_.size(); ++later)
        ++sections_[later].firstLine;
}

void IniDocument::RebuildIndex() const {
    index_.Clear();
    // Sections go in by ascending number, the order in which AddSection adds them, so a repeated
    // name resolves as it did before the rebuild.
    for (std::uint32_t number = 0; number < sections_.size(); ++number) {
        const std::string_view view = View(sections_[number].name);
        index_.Add(view, number, [&](std::uint32_t other) {
            return SameIniName(View(sections_[other].name), view, caseSensitive_);
        });
    }
}

void IniDocument::SetCaseSensitive(bool value) {
    CheckChangeable();
    if (value == caseSensitive_)
        return;
    // Which sections the head may hold was judged under the old rule.
    ParseHead();
    caseSensitive_ = value;
    RebuildIndex();
}

std::string_view IniDocument::LoadedView() const {
    return fileBytes_ ? std::string_view(*fileBytes_) : std::string_view();
}

std::string_view IniDocument::View(Text text) const {
    const std::string_view loaded = LoadedView();
    // Offsets run through the loaded bytes and on into added_: with 100 bytes loaded, offset 130
    // is byte 30 of the added text. An empty slice at the very end of the loaded bytes falls to
    // added_ and is empty there too.
    if (text.offset < loaded.size())
        return loaded.substr(text.offset, text.size);
    return std::string_view(added_).substr(text.offset - loaded.size(), text.size);
}

IniDocument::Text IniDocument::LoadedText(std::string_view slice) const {
    // The offset is a pointer difference, so the slice must lie within fileBytes_; a view of any
    // other text would give a meaningless number.
    return {static_cast<std::uint32_t>(slice.data() - fileBytes_->data()),
            static_cast<std::uint32_t>(slice.size())};
}

IniDocument::Text IniDocument::AddText(std::initializer_list<std::string_view> parts) {
    // A part may view the added text itself, which the first append can
    // move: such parts are joined apart first.
    for (std::string_view part : parts) {
        if (ViewsAddedText(part)) {
            std::string joined;
            for (std::string_view each : parts)
                joined.append(each);
            return AddText({std::string_view(joined)});
        }
    }
    const std::size_t offset = LoadedView().size() + added_.size();
    for (std::string_view part : parts)
        added_.append(part);
    const std::size_t size = LoadedView().size() + added_.size() - offset;
    // On this throw the appended bytes stay in added_, but no line or section refers to them.
    if (offset + size >= kBareLine)
        throw std::length_error("INI document of 4 GiB or more");
    return {static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(size)};
}

std::string_view IniDocument::LineName(const Line& line) const {
    return line.equals == kBareLine ? std::string_view() : View(line.text).substr(0, line.equals);
}

std::string_view IniDocument::LineValue(const Line& line) const {
    return line.equals == kBareLine ? std::string_view() : View(line.text).substr(line.equals + 1);
}

std::string IniDocument::SaveBytes() const {
    CheckReadable();
    // The head counts with its own bytes. A section "A" with the line "x=1" adds 1 + 6 and 3 + 2,
    // which are the 12 bytes of "[A]", "x=1" and the empty line with their line ends.
    std::size_t size = headEnd_;
    for (const Section& section : sections_)
        size += section.name.size + 6; // "[", "]", CR LF, and the empty line's CR LF
    for (const Line& line : lines_)
        size += line.text.size + 2;
    SavedBytes bytes(LoadedView(), size);
    if (headEnd_ > 0)
        bytes.Put(LoadedView().substr(0, headEnd_)); // in saved form already
    for (const Section& section : sections_) {
        bytes.Put(ini_grammar::kSectionOpen);
        bytes.Put(View(section.name));
        bytes.Put(ini_grammar::kSectionClose);
        bytes.PutLineBreak();
        for (std::uint32_t i = 0; i < section.lineCount; ++i) {
            bytes.Put(View(lines_[section.firstLine + i].text));
            bytes.PutLineBreak();
        }
        bytes.PutLineBreak();
    }
    return bytes.Take();
}

void IniDocument::CheckSavable() const {
    if (whole_)
        return;
    // LoadsWhole has two reasons to say no, so without the mark it must be bytes after a NUL. A
    // file with both faults is reported for its mark.
    if (StartsWithByteOrderMark(LoadedView()))
        throw DamagedFileError(
            "ファイル " + path_ +
            " は UTF-8 のバイト順マーク（BOM）で始まっているため、変更しませんでした。"
            "エディタで UTF-8 として保存されたファイルです。"
            "Shift_JIS（ANSI）で保存し直してから、もう一度操作してください。");
    throw DamagedFileError("ファイル " + path_ +
                           " は途中に NUL 文字（0x00）の並びがあり、その後ろにもデータが"
                           "続いているため、変更しませんでした。"
                           "ファイルが壊れているおそれがあります。");
}

void IniDocument::Save(FileOps& ops) const {
    CheckSavable();
    // SaveBytes runs before the replacement starts, so a document whose bytes were handed over
    // throws there and the file is left alone. CheckSavable would not stop it, since Clear sets
    // whole_ to true.
    ReplaceFileAtomically(path_, SaveBytes(), ops);
}

std::uint32_t IniDocument::FindSection(std::string_view name) const {
    const auto bearsName = [&](std::uint32_t number) {
        return SameIniName(View(sections_[number].name), name, caseSensitive_);
    };
    const std::uint32_t number = index_.Find(name, bearsName);
    // A section found after the head is the last of its name; the head never
    // holds the section the load was for.
    if (number != kNone || headEnd_ == 0 || SameIniName(name, headlessSection_, caseSensitive_))
        return number;
    // This renumbers sections_ and replaces both lists, so numbers and references taken earlier no
    // longer hold. Callers look the section up first and index afterwards; bearsName reads
    // sections_ afresh and can be used again.
    ParseHead();
    return index_.Find(name, bearsName);
}

std::uint32_t IniDocument::FindLine(const Section& section, std::string_view name,
                                    bool caseSensitive) const {
    // The search runs backwards, so the last of several lines with one name wins. The test comes
    // before the decrement: a span of 2 lines from 4 tries 5 and 4, and an empty span tries none.
    for (std::uint32_t i = section.firstLine + section.lineCount; i-- > section.firstLine;) {
        if (SameIniName(LineName(lines_[i]), name, caseSensitive))
            return i;
    }
    return kNone;
}

std::string IniDocument::ReadString(std::string_view section, std::string_view ident) const {
    CheckReadable();
    // A missing key and a key with an empty value both read as empty text; FindValue tells them
    // apart.
    return FindValue(section, ident).value_or(std::string());
}

std::optional<std::string> IniDocument::FindValue(std::string_view section,
                                                  std::string_view ident) const {
    CheckReadable();
    const std::uint32_t number = FindSection(section);
    if (number == kNone)
        return std::nullopt;
    const std::uint32_t line = FindLine(sections_[number], ident, caseSensitive_);
    if (line == kNone)
        return std::nullopt;
    return std::string(LineValue(lines_[line]));
}

void IniDocument::WriteString(std::string_view section, std::string_view ident,
                              std::string_view text) {
    CheckChangeable();
    // Adding the section may move the added text that ident or text view.
    if (ViewsAddedText(section) || ViewsAddedText(ident) || ViewsAddedText(text)) {
        // The copies lie outside added_, so the inner call passes the test above and goes no
        // deeper.
        const std::string ownSection(section), ownIdent(ident), ownText(text);
        WriteString(ownSection, ownIdent, ownText);
        return;
    }
    std::uint32_t number = FindSection(section);
    if (number == kNone)
        number = AddSection(AddText({section}));
    // The added text only grows: what a replaced line held stays there unused until Clear.
    const Text lineText = AddText({ident, kSeparatorText, text});
    // A name holding "=" is stored as the text before its first "=".
    const Line line{lineText, static_cast<std::uint32_t>(View(lineText).find(kKeySeparator))};
    // An existing line is replaced where it stands, and earlier lines of the same name are left as
    // they are. A new one goes to the end of the section.
    const std::uint32_t found = FindLine(sections_[number], ident, caseSensitive_);
    if (found == kNone)
        InsertLine(number, line);
    else
        lines_[found] = line;
}

bool IniDocument::SectionExists(std::string_view section) const {
    CheckReadable();
    const std::uint32_t number = FindSection(section);
    // A header without lines does not count as existing here, although ReadSections lists it.
    return number != kNone && sections_[number].lineCount > 0;
}

bool IniDocument::ValueExists(std::string_view section, std::string_view ident) const {
    CheckReadable();
    const std::uint32_t number = FindSection(section);
    // The key is matched without regard to case whatever caseSensitive_ says; only the section
    // name follows that setting.
    return number != kNone && FindLine(sections_[number], ident, false) != kNone;
}

std::vector<std::string> IniDocument::ReadSection(std::string_view section) const {
    CheckReadable();
    std::vector<std::string> names;
    const std::uint32_t number = FindSection(section);
    if (number != kNone) {
        const Section& s = sections_[number];
        names.reserve(s.lineCount);
        // There is one entry for each line, so a line without "=" gives an empty string and a
        // repeated key appears again.
        for (std::uint32_t i = 0; i < s.lineCount; ++i)
            names.emplace_back(LineName(lines_[s.firstLine + i]));
    }
    return names;
}

std::size_t IniDocument::SectionCount() const {
    ParseHead();
    return sections_.size();
}

std::vector<std::string> IniDocument::ReadSections() const {
    CheckReadable();
    // Until it is parsed, the head's sections are missing from sections_, so code that walks all
    // of them parses it first. SaveBytes can do without, as it copies the head's bytes.
    ParseHead();
    std::vector<std::string> names;
    names.reserve(sections_.size());
    for (const Section& s : sections_)
        names.emplace_back(View(s.name));
    return names;
}

std::vector<std::string> IniDocument::ReadSectionValues(std::string_view section) const {
    CheckReadable();
    std::vector<std::string> lines;
    const std::uint32_t number = FindSection(section);
    if (number != kNone) {
        const Section& s = sections_[number];
        lines.reserve(s.lineCount);
        for (std::uint32_t i = 0; i < s.lineCount; ++i)
            lines.emplace_back(View(lines_[s.firstLine + i].text));
    }
    return lines;
}

void IniDocument::VisitSectionsAsLookedUp(const SectionVisitor& visit) const {
    CheckReadable();
    ParseHead();
    // The visitor gets views into this document: it may read it, never
    // change or reload it while the loop runs.
    ++visiting_;
    // The count goes down even when the visitor throws; otherwise the document would refuse every
    // later change. Being a count, it also allows a visit within a visit.
    struct Done {
        int& counter;
        ~Done() { --counter; }
    } done{visiting_};
    std::vector<std::string_view> lines;
    for (const Section& section : sections_) {
        const std::string_view name = View(section.name);
        // With two sections of one name, both calls get the lines of the one a lookup finds. The
        // head is parsed already, so FindSection cannot replace sections_ under this loop.
        const Section& found = sections_[FindSection(name)];
        // The list is reused for the next section, so a visitor that wants to keep the lines has
        // to copy them.
        lines.clear();
        for (std::uint32_t i = 0; i < found.lineCount; ++i)
            lines.push_back(View(lines_[found.firstLine + i].text));
        visit(name, lines);
    }
}

std::vector<IniSection> IniDocument::CopySections() const {
    CheckReadable();
    ParseHead();
    std::vector<IniSection> sections;
    sections.reserve(sections_.size());
    // Here each section comes with its own lines, also when its name is repeated, and the copies
    // stay valid when the document changes.
    for (const Section& s : sections_) {
        IniSection& copy = sections.emplace_back();
        copy.name = View(s.name);
        copy.lines.reserve(s.lineCount);
        for (std::uint32_t i = 0; i < s.lineCount; ++i)
            copy.lines.emplace_back(View(lines_[s.firstLine + i].text));
    }
    return sections;
}

std::string ReadableIniBytes(std::string bytes, bool& byteOrderMark, int& nulRuns) {
    if (StartsWithByteOrderMark(bytes)) {
        // The mark is only ever set and the runs are added to the count, so the caller has to
        // start them at false and zero.
        byteOrderMark = true;
        bytes.erase(0, kUtf8ByteOrderMark.size());
    }
    if (bytes.find(ini_grammar::kEndOfText) == std::string::npos)
        return bytes;
    std::string kept;
    kept.reserve(bytes.size());
    // Each run of NUL bytes becomes one line break, so the text on either side stays on separate
    // lines: "a=1", two NUL bytes and "b=2" give two lines and a count of 1. A run at the very end
    // also leaves a line break and is counted.
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t nul = std::min(bytes.find(ini_grammar::kEndOfText, at), bytes.size());
        kept.append(bytes, at, nul - at);
        if (nul == bytes.size())
            break;
        ++nulRuns;
        kept += "\r\n";
        at = std::min(bytes.find_first_not_of(ini_grammar::kEndOfText, nul), bytes.size());
    }
    return kept;
}

} // namespace ledger
