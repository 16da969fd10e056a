#include "standings/core/ExportFile.h"

#include "platform/FileAccess.h"

#include <filesystem>

namespace {

// The folder as the file system names it, links and ".." resolved as far as
// they exist.
std::filesystem::path CanonicalFolder(const std::string& folder) {
    std::error_code error;
    const std::filesystem::path path = std::filesystem::weakly_canonical(folder, error);
    return error ? std::filesystem::path(folder) : path;
}

} // namespace

void WriteExportFile(const std::string& dataFolder, const std::string& path,
                     std::string_view bytes) {
    const std::filesystem::path target = std::filesystem::absolute(path);
    if (CanonicalFolder(target.parent_path().string()) == CanonicalFolder(dataFolder))
        throw EExportRefused("データフォルダーには保存しません。別のフォルダーを選んでください: " +
                             path);
    ReplaceFileAtomically(path, bytes);
}
