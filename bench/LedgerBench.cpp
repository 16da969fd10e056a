#include "storage/Ledger.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A Day.ini of years of play: one section of a dozen players per run.
std::string DaySheets(int runs) {
    std::string bytes;
    for (int run = 0; run < runs; ++run) {
        bytes += "[2003/11/08_" + std::to_string(run % 24) + ":" + std::to_string(10 + run % 50) +
                 "_Back]\r\n";
        for (int player = 0; player < 12; ++player)
            bytes += "P" + std::to_string(player) + "=" + std::to_string(run * 7 - player) + "\r\n";
        bytes += "\r\n";
    }
    return bytes;
}

// Booking one game: Day.ini loaded once and saved four times, then
// PlayerDate.ini the same; each save is atomic and durable.
void BookOneGame(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "jansettle-bench";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "Day.ini", std::ios::binary) << DaySheets(static_cast<int>(state.range(0)));
    std::ofstream(dir / "PlayerDate.ini", std::ios::binary)
        << "[Participant]\r\nP0=0\r\nP1=0\r\nP2=0\r\nP3=0\r\n\r\n";
    TExIniFile ini(dir.string() + "/", "jansettle");
    SeatResults game;
    for (int seat = 1; seat <= kSeatCount; ++seat) {
        game[seat].Name = "P" + std::to_string(seat - 1);
        game[seat].GameAmount = seat * 100 - 250;
    }
    for (auto _ : state)
        BookGame(ini, "2026/12/14_9:05_Back", game);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BookOneGame)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
