#pragma once

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

// Deterministic data files of the size years of daily play give: day sheets
// keyed as the program keys them, 4 to 12 players each with Japanese names in
// code page 932, and signed amounts.

namespace datafiles {

// Thirty participant names: 選手 followed by a full-width number (code page 932).
inline std::vector<std::string> ParticipantNames() {
    const std::string player = "\x91\x49\x8E\xE8"; // 選手
    std::vector<std::string> names;
    for (int i = 1; i <= 30; ++i) {
        std::string name = player;
        for (char digit : std::to_string(i)) {
            name += '\x82';                                  // full-width digit lead byte
            name += static_cast<char>(0x4F + (digit - '0')); // ０ is 82 4F
        }
        names.push_back(name);
    }
    return names;
}

// A day sheet per evening from 2000/01/01 on, each with 4-12 players.
inline std::string DayIni(int sheets, std::uint32_t seed = 1) {
    std::mt19937 random(seed);
    const std::vector<std::string> names = ParticipantNames();
    std::string bytes;
    for (int sheet = 0; sheet < sheets; ++sheet) {
        const int year = 2000 + sheet / 365;
        const int dayOfYear = sheet % 365;
        const int month = 1 + dayOfYear / 31 % 12;
        const int day = 1 + dayOfYear % 28;
        char key[64];
        std::snprintf(key, sizeof key, "[%04d/%02d/%02d_%d:%02d_Back]\r\n", year, month, day,
                      18 + sheet % 5, static_cast<int>(random() % 60));
        bytes += key;
        const int players = 4 + static_cast<int>(random() % 9);
        const int first = static_cast<int>(random() % names.size());
        for (int p = 0; p < players; ++p) {
            const int amount = static_cast<int>(random() % 40001) - 20000;
            bytes += names[(first + p) % names.size()] + "=" + std::to_string(amount) + "\r\n";
        }
        bytes += "\r\n";
    }
    return bytes;
}

// Day sheets of one, ten and forty years of daily play.
inline constexpr int kOneYear = 365;
inline constexpr int kTenYears = 10 * kOneYear;
inline constexpr int kFortyYears = 40 * kOneYear;

// The rules and the thirty participants' all-time totals.
inline std::string PlayerDateIni(std::uint32_t seed = 1) {
    std::mt19937 random(seed);
    std::string bytes = "[Rule]\r\nRate=50\r\nHp=100\r\nUma=2\r\nOka=300\r\nFirst=1\r\n\r\n"
                        "[Participant]\r\n";
    for (const std::string& name : ParticipantNames())
        bytes +=
            name + "=" + std::to_string(static_cast<int>(random() % 2000001) - 1000000) + "\r\n";
    return bytes + "\r\n";
}

} // namespace datafiles
