#pragma once

#include "platform/FileOps.h"
#include "storage/IniDocument.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ledger {

// The INI store: one file held as an IniDocument, loaded anew each time
// FileName is set and written back whole after every write while AutoUpdate
// is on. Names are matched without regard to ASCII letter case.
//
// A FileName with a "/" is used as it is; any other is looked for in the
// program's directory.
class IniStore {
public:
    // applicationDir: the program's directory, ending in "/";
    // executableName: the program's file name without directory, for Loaded();
    // ops: the file system calls every save makes.
    IniStore(std::string applicationDir, std::string executableName,
             platform::FileOps& ops = platform::SystemFileOps());

    // Called at start-up, after any FileName the owner sets: an empty
    // FileName becomes the executable's name with its extension replaced by
    // ".ini".
    void Loaded();

    const std::string& FileName() const { return fileName_; }
    // Discards the document unsaved, resolves the name and loads the file.
    // Throws FileOpenError, leaving an empty document.
    void SetFileName(const std::string& value);
    // The same for a caller that works on one section of the file: the
    // sections before it are parsed only if a read needs them (see
    // IniDocument::LoadForSection). FileName() then reads as after SetFileName.
    void SetFileNameForSection(const std::string& value, const std::string& section);
    bool AutoUpdate() const { return autoUpdate_; }
    void SetAutoUpdate(bool value) { autoUpdate_ = value; }

    // The resolved path of the loaded document.
    const std::string& Path() const { return document_.Path(); }
    // Hands over the file's bytes as loaded (nullopt: no file) without a
    // copy, leaving an empty document.
    std::optional<std::string> TakeLoadedBytes() { return document_.TakeFileBytes(); }
    // The bytes a save of the document as it now stands would write.
    std::string DocumentBytes() const { return document_.SaveBytes(); }
    platform::FileOps& Ops() const { return ops_; }
    // Throws DamagedFileError when the loaded file did not load whole: any
    // save over it is refused (see IniDocument::Whole).
    void CheckSavable() const { document_.CheckSavable(); }

    std::int32_t ReadInteger(const std::string& section, const std::string& ident,
                             std::int32_t defaultValue) const;
    // The key's value text as stored; nullopt when the section or key is missing.
    std::optional<std::string> FindValue(const std::string& section,
                                         const std::string& ident) const {
        return document_.FindValue(section, ident);
    }
    void WriteInteger(const std::string& section, const std::string& ident, std::int32_t value);
    void WriteString(const std::string& section, const std::string& ident,
                     const std::string& value);
    bool SectionExists(const std::string& section) const;
    bool ValueExists(const std::string& section, const std::string& ident) const;
    void ReadSection(const std::string& section, std::vector<std::string>& strings) const;
    void ReadSections(std::vector<std::string>& strings) const;
    void ReadSectionValues(const std::string& section, std::vector<std::string>& strings) const;
    // Every section with the lines ReadSectionValues of its name gives, in
    // one pass (see IniDocument::VisitSectionsAsLookedUp).
    void VisitSections(const IniDocument::SectionVisitor& visit) const {
        document_.VisitSectionsAsLookedUp(visit);
    }
    // Saves the document when AutoUpdate is on: FileCreateError or FileWriteError
    // on failure, the file keeping its old content.
    void UpdateIfAuto();

    // Where a FileName of `name` resolves to, by the rule above.
    std::string ResolvePath(const std::string& name) const;

private:
    // Forgets the document and points a new, empty one at the file's path.
    void OpenDocument(const std::string& value);

    std::string applicationDir_;
    std::string executableName_;
    platform::FileOps& ops_;
    IniDocument document_;
    std::string fileName_;
    bool autoUpdate_ = true;
};

} // namespace ledger
