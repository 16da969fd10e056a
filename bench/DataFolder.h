#pragma once

#include "DataFiles.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <stdlib.h>
#include <string>

// A fresh folder holding a "Day.ini" of `sheets` evenings and the matching
// "PlayerDate.ini", removed at the end.
class DataFolder {
public:
    explicit DataFolder(int sheets) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "jansettle-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        dir_ = pattern;
        Write("Day.ini", datafiles::DayIni(sheets));
        Write("PlayerDate.ini", datafiles::PlayerDateIni());
    }
    ~DataFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    // The folder with a trailing "/", as the program's directory is given.
    std::string Dir() const { return dir_.string() + "/"; }
    std::string File(const std::string& name) const { return (dir_ / name).string(); }
    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(dir_ / name, std::ios::binary | std::ios::trunc) << bytes;
    }

private:
    std::filesystem::path dir_;
};
