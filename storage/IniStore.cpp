/*
 * Ties one in-memory INI document to a file name. Setting the name swaps in a fresh document
 * before loading, and reads are then answered from that document. Writes change it first and then
 * pass through UpdateIfAuto, which decides whether it is saved at once.
 */
#include "storage/IniStore.h"

#include "platform/IntConvert.h"

using namespace platform;

namespace ledger {

IniStore::IniStore(std::string applicationDir, std::string executableName, FileOps& ops)
    : applicationDir_(std::move(applicationDir)), executableName_(std::move(executableName)),
      ops_(ops) {
    // Resolves the empty name to the program's directory itself: no file, so
    // the document stays empty.
    SetFileName(fileName_);
}

void IniStore::Loaded() {
    if (!fileName_.empty())
        return;
    std::string name = executableName_;
    // Only the last dot counts: "day.book.exe" gives "day.book.ini", and a name without a dot just
    // gains ".ini".
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos)
        name.erase(dot);
    SetFileName(name + ".ini");
}

void IniStore::SetFileName(const std::string& value) {
    OpenDocument(value);
    // If this throws, fileName_ already holds the new name, so a later Loaded() does not fall back
    // to the default.
    document_.Load();
}

void IniStore::SetFileNameForSection(const std::string& value, const std::string& section) {
    OpenDocument(value);
    document_.LoadForSection(section);
}

void IniStore::OpenDocument(const std::string& value) {
    // Comes before any change, so if it throws, the old name and document both stay.
    document_.CheckNotVisiting();
    fileName_ = value;
    // Nothing of the old document may survive, not even when resolving or
    // loading fails.
    document_ = IniDocument();
    document_ = IniDocument(ResolvePath(value));
}

std::string IniStore::ResolvePath(const std::string& name) const {
    // A relative name such as "data/a.ini" therefore depends on the process's current directory,
    // not the program's.
    if (name.find('/') != std::string::npos)
        return name;
    return applicationDir_ + name;
}

std::int32_t IniStore::ReadInteger(const std::string& section, const std::string& ident,
                                   std::int32_t defaultValue) const {
    return StrToIntDef(document_.ReadString(section, ident), defaultValue);
}

void IniStore::WriteInteger(const std::string& section, const std::string& ident,
                            std::int32_t value) {
    // Not undone when the save below throws: the document then holds the new value and the file
    // the old one.
    document_.WriteString(section, ident, std::to_string(value));
    UpdateIfAuto();
}

void IniStore::WriteString(const std::string& section, const std::string& ident,
                           const std::string& value) {
    document_.WriteString(section, ident, value);
    UpdateIfAuto();
}

bool IniStore::SectionExists(const std::string& section) const {
    return document_.SectionExists(section);
}

bool IniStore::ValueExists(const std::string& section, const std::string& ident) const {
    return document_.ValueExists(section, ident);
}

void IniStore::ReadSection(const std::string& section, std::vector<std::string>& strings) const {
    // Replaces what the caller's vector held; nothing is appended.
    strings = document_.ReadSection(section);
}

void IniStore::ReadSections(std::vector<std::string>& strings) const {
    strings = document_.ReadSections();
}

void IniStore::ReadSectionValues(const std::string& section,
                                 std::vector<std::string>& strings) const {
    strings = document_.ReadSectionValues(section);
}

void IniStore::UpdateIfAuto() {
    // While this is off, writes gather in the document alone, and setting a file name drops them.
    // Turning it on saves nothing until the next write or call here.
    if (autoUpdate_)
        document_.Save(ops_);
}

} // namespace ledger
