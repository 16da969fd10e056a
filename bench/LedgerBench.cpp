#include "bench/DataFiles.h"
#include "storage/Ledger.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

const char* const kRunKey = "2026/12/14_9:05_Back";

// A data folder holding a Day.ini of `sheets` evenings and the thirty participants.
class DataFolder {
public:
    explicit DataFolder(int sheets)
        : dir_(std::filesystem::temp_directory_path() / "jansettle-bench") {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        std::ofstream(dir_ / "Day.ini", std::ios::binary) << datafiles::DayIni(sheets);
        std::ofstream(dir_ / "PlayerDate.ini", std::ios::binary) << datafiles::PlayerDateIni();
    }
    ~DataFolder() { std::filesystem::remove_all(dir_); }
    std::string Dir() const { return dir_.string() + "/"; }

private:
    std::filesystem::path dir_;
};

SeatResults OneGame() {
    const auto names = datafiles::ParticipantNames();
    SeatResults game;
    for (int seat = 1; seat <= kSeatCount; ++seat) {
        game[seat].Name = names[static_cast<size_t>(seat) * 3];
        game[seat].GameAmount = seat * 100 - 250;
    }
    return game;
}

// Booking one game into a Day.ini of range(0) evenings.
void BookOneGame(benchmark::State& state) {
    DataFolder folder(static_cast<int>(state.range(0)));
    TExIniFile ini(folder.Dir(), "jansettle");
    const SeatResults game = OneGame();
    for (auto _ : state)
        BookGame(ini, kRunKey, game);
}
BENCHMARK(BookOneGame)->Arg(10)->Arg(datafiles::kTenYears)->Unit(benchmark::kMillisecond);

// Taking one game back from a Day.ini of range(0) evenings.
void TakeBackOneGame(benchmark::State& state) {
    DataFolder folder(static_cast<int>(state.range(0)));
    TExIniFile ini(folder.Dir(), "jansettle");
    const SeatResults game = OneGame();
    BookGame(ini, kRunKey, game);
    for (auto _ : state)
        TakeBackGame(ini, kRunKey, game, nullptr);
}
BENCHMARK(TakeBackOneGame)->Arg(10)->Arg(datafiles::kTenYears)->Unit(benchmark::kMillisecond);

} // namespace
