/*
 * Keeps one INI file in memory and passes reads and writes on to that document. Setting the file
 * name or the base directory resolves the path and loads a new document in place of the old one,
 * dropping changes not saved. Each write alters the document first and then calls UpdateIfAuto,
 * which saves the whole of it while AutoUpdate is on.
 */
#include "storage/ExIniFile.h"

#include "platform/IntConvert.h"
#include "platform/SystemDirs.h"

TExIniFile::TExIniFile(std::string applicationDir, std::string executableName, FileOps& ops)
    : applicationDir_(std::move(applicationDir)), executableName_(std::move(executableName)),
      ops_(ops) {
    // Resolves the empty name to the program's directory itself: no file, so
    // the document stays empty.
    SetBaseDir(TBaseDir::bdApplication);
}

void TExIniFile::Loaded() {
    if (!fileName_.empty())
        return;
    // Only the last extension is cut: "app.v2.exe" becomes "app.v2.ini".
    std::string name = executableName_;
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos)
        name.erase(dot);
    SetFileName(name + ".ini");
}

void TExIniFile::SetBaseDir(TBaseDir value) {
    baseDir_ = value;
    // The kept name is resolved again under the new base directory, so this reloads even when the
    // value is the same as before.
    SetFileName(fileName_);
}

void TExIniFile::SetFileName(const std::string& value) {
    // Set before the load, so the new name stays even if the load throws. The value may be
    // fileName_ itself, as when SetBaseDir calls.
    fileName_ = value;
    // Nothing of the old document may survive, not even when resolving or
    // loading fails.
    document_ = TMemIniFile();
    document_ = TMemIniFile(ResolvePath(value));
    document_.Load();
}

std::string TExIniFile::ResolvePath(const std::string& name) const {
    if (name.find('/') != std::string::npos)
        return name;
    switch (baseDir_) {
    case TBaseDir::bdWindows:
        return SystemConfigDirectory() + name;
    case TBaseDir::bdApplication:
        // Directory and name are joined without a separator, so the directory has to end in "/".
        return applicationDir_ + name;
    case TBaseDir::bdAppData:
        return UserConfigDirectory() + name;
    case TBaseDir::bdNone:
        break;
    }
    return name;
}

std::int32_t TExIniFile::ReadInteger(const std::string& section, const std::string& ident,
                                     std::int32_t defaultValue) const {
    return StrToIntDef(document_.ReadString(section, ident), defaultValue);
}

void TExIniFile::WriteInteger(const std::string& section, const std::string& ident,
                              std::int32_t value) {
    // A number is stored bare whatever fence_ says, since ReadInteger hands the stored text to the
    // conversion as it is.
    document_.WriteString(section, ident, std::to_string(value));
    UpdateIfAuto();
}

void TExIniFile::WriteString(const std::string& section, const std::string& ident,
                             const std::string& value) {
    WriteFenced(section, ident, value, fence_);
}

void TExIniFile::WriteFenced(const std::string& section, const std::string& ident,
                             const std::string& value, TFence fence) {
    // The quotes become part of the stored value: abc with fcSingleQuote is kept as 'abc', and a
    // quote within the value is left as it is.
    switch (fence) {
    case TFence::fcNone:
        document_.WriteString(section, ident, value);
        break;
    case TFence::fcDoubleQuote:
        document_.WriteString(section, ident, "\"" + value + "\"");
        break;
    case TFence::fcSingleQuote:
        document_.WriteString(section, ident, "'" + value + "'");
        break;
    }
    UpdateIfAuto();
}

bool TExIniFile::SectionExists(const std::string& section) const {
    return document_.SectionExists(section);
}

bool TExIniFile::ValueExists(const std::string& section, const std::string& ident) const {
    return document_.ValueExists(section, ident);
}

void TExIniFile::ReadSection(const std::string& section, std::vector<std::string>& strings) const {
    strings = document_.ReadSection(section);
}

void TExIniFile::ReadSections(std::vector<std::string>& strings) const {
    strings = document_.ReadSections();
}

void TExIniFile::ReadSectionValues(const std::string& section,
                                   std::vector<std::string>& strings) const {
    strings = document_.ReadSectionValues(section);
}

void TExIniFile::UpdateIfAuto() {
    // The change is already in the document when a save throws, so memory and file then differ.
    if (autoUpdate_)
        document_.Save(ops_);
}
