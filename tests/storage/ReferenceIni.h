#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The INI document in its first, straightforward form: the bytes split into a
// vector of lines, every line stored as its own string, every lookup a
// reverse scan comparing upper-cased copies. Slow on large files, but each
// step reads like the load, save and lookup rules, so the store is checked
// against it byte for byte.
class ReferenceIniDocument {
public:
    struct Section {
        std::string name;
        std::vector<std::string> lines;
    };

    void LoadFromBytes(std::string_view bytes);
    bool Whole() const { return whole_; }
    const std::vector<Section>& Sections() const { return sections_; }

    bool CaseSensitive() const { return caseSensitive_; }
    void SetCaseSensitive(bool value) { caseSensitive_ = value; }

    std::string SaveBytes() const;

    std::string ReadString(std::string_view section, std::string_view ident) const;
    std::optional<std::string> FindValue(std::string_view section, std::string_view ident) const;
    void WriteString(std::string_view section, std::string_view ident, std::string_view text);

    bool SectionExists(std::string_view section) const;
    bool ValueExists(std::string_view section, std::string_view ident) const;
    std::vector<std::string> ReadSection(std::string_view section) const;
    std::vector<std::string> ReadSections() const;
    std::vector<std::string> ReadSectionValues(std::string_view section) const;

private:
    const Section* FindSection(std::string_view name) const;
    Section* FindSection(std::string_view name);

    bool caseSensitive_ = false;
    std::vector<Section> sections_;
    bool whole_ = true;
};
