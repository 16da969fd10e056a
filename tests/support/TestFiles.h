/*
 * Gives tests a throwaway directory and helpers that read, write and list files in it byte for
 * byte. TempDir's Read and Write turn a name into a path with File() and hand it to the free
 * functions ReadBytes and WriteBytes, which also serve paths outside the directory.
 */
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include <random>

// A fresh directory in the system's temporary folder, removed with
// everything in it at the end.
class TempDir {
public:
    TempDir() {
        std::random_device random;
        // create_directory() returns false if the directory is there already, so a name in use
        // leads to another random number, at most 100 times. Other errors throw at once.
        for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
            const std::filesystem::path candidate =
                std::filesystem::temp_directory_path() / ("jansettle-" + std::to_string(random()));
            if (std::filesystem::create_directory(candidate))
                path_ = candidate;
        }
        if (path_.empty())
            throw std::runtime_error("no temporary directory could be made");
    }
    ~TempDir() {
        // Taking the error code keeps remove_all() from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The directory with a trailing "/", as the program's directory is given.
    std::string Dir() const { return path_.generic_string() + "/"; }
    // generic_string() gives "/" as the separator on every platform.
    std::string File(const std::string& name) const { return (path_ / name).generic_string(); }
    bool Exists(const std::string& name) const { return std::filesystem::exists(path_ / name); }

    // Defined further down, after the free functions they call.
    std::string Read(const std::string& name) const;
    void Write(const std::string& name, const std::string& bytes) const;

private:
    std::filesystem::path path_;
};

// Binary mode keeps CR LF as two bytes on every platform. A file that cannot be opened reads as an
// empty string.
inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    // The temporary stream closes at the end of this statement, so the bytes can be read back as
    // soon as the function returns.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The names in a directory, sorted: shows leftover temporary files.
inline std::vector<std::string> DirEntries(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    // directory_iterator promises no order, so sorting is what makes the list comparable.
    std::sort(names.begin(), names.end());
    return names;
}

inline std::string TempDir::Read(const std::string& name) const {
    return ReadBytes(File(name));
}

inline void TempDir::Write(const std::string& name, const std::string& bytes) const {
    WriteBytes(File(name), bytes);
}
