#pragma once

#include "platform/FileOps.h"
#include "storage/MemIniFile.h"

#include <cstdint>
#include <string>
#include <vector>

// Where a file name without directory part is looked for.
enum class TBaseDir : std::uint8_t { bdWindows, bdApplication, bdAppData, bdNone };

// Quoting applied by the string writes.
enum class TFence : std::uint8_t { fcNone, fcDoubleQuote, fcSingleQuote };

// The INI store: one file held as a TMemIniFile, loaded anew each time
// FileName is set and written back whole after every write while AutoUpdate
// is on.
//
// A FileName with a "/" is used as it is. Otherwise it is looked for by
// BaseDir: bdApplication in the program's directory, bdWindows in "/etc/",
// bdAppData in $XDG_CONFIG_HOME (else $HOME/.config), bdNone relative to the
// current directory.
class TExIniFile {
public:
    // applicationDir: the directory bdApplication resolves to, ending in "/";
    // executableName: the program's file name without directory, for Loaded();
    // ops: the file system calls every save makes.
    TExIniFile(std::string applicationDir, std::string executableName,
               FileOps& ops = SystemFileOps());

    // Called once the owner's settings are applied: an empty FileName becomes
    // the executable's name with its extension replaced by ".ini".
    void Loaded();

    TBaseDir BaseDir() const { return baseDir_; }
    void SetBaseDir(TBaseDir value);
    const std::string& FileName() const { return fileName_; }
    // Discards the document unsaved, resolves the name and loads the file.
    // Throws EFOpenError (or EOSError for bdAppData), leaving an empty document.
    void SetFileName(const std::string& value);
    TFence Fence() const { return fence_; }
    void SetFence(TFence value) { fence_ = value; }
    bool CaseSensitive() const { return document_.CaseSensitive(); }
    void SetCaseSensitive(bool value) { document_.SetCaseSensitive(value); }
    bool AutoUpdate() const { return autoUpdate_; }
    void SetAutoUpdate(bool value) { autoUpdate_ = value; }

    // The resolved path of the loaded document.
    const std::string& Path() const { return document_.Path(); }
    // The file's bytes as loaded (nullopt: no file), and the bytes a save of
    // the document as it now stands would write.
    const std::optional<std::string>& LoadedBytes() const { return document_.FileBytes(); }
    // Hands over LoadedBytes() without a copy, leaving an empty document.
    std::optional<std::string> TakeLoadedBytes() { return document_.TakeFileBytes(); }
    std::string DocumentBytes() const { return document_.SaveBytes(); }
    FileOps& Ops() const { return ops_; }
    // Throws EDamagedFileError when the loaded file did not load whole: any
    // save over it is refused (see TMemIniFile::Whole).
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
    void WriteFenced(const std::string& section, const std::string& ident, const std::string& value,
                     TFence fence);
    bool SectionExists(const std::string& section) const;
    bool ValueExists(const std::string& section, const std::string& ident) const;
    void ReadSection(const std::string& section, std::vector<std::string>& strings) const;
    void ReadSections(std::vector<std::string>& strings) const;
    void ReadSectionValues(const std::string& section, std::vector<std::string>& strings) const;
    // Every section with the lines ReadSectionValues of its name gives, in
    // one pass (see TMemIniFile::VisitSectionsAsLookedUp).
    void VisitSections(const TMemIniFile::SectionVisitor& visit) const {
        document_.VisitSectionsAsLookedUp(visit);
    }
    // Saves the document when AutoUpdate is on: EFCreateError or EWriteError
    // on failure, the file keeping its old content.
    void UpdateIfAuto();

    // Where a FileName of `name` resolves to, by the rules above.
    std::string ResolvePath(const std::string& name) const;

private:
    std::string applicationDir_;
    std::string executableName_;
    FileOps& ops_;
    TMemIniFile document_;
    TBaseDir baseDir_ = TBaseDir::bdApplication;
    std::string fileName_;
    TFence fence_ = TFence::fcNone;
    bool autoUpdate_ = true;
};
