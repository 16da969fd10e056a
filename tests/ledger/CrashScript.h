#pragma once

#include "storage/Ledger.h"
#include "support/GameResults.h"

#include <array>
#include <string>

// A scripted evening of bookings and take-backs over three runs, kept in
// the games record as well, the same in
// the driver that gets killed and in the test that knows every state the
// files may be left in.
namespace crashscript {

inline const std::array<std::string, 6> kPlayers = {"\x8D\x62", "\x89\xB3", "\x95\xB8",
                                                    "\x92\x9A", "Eve",      "Fay"}; // 甲 乙 丙 丁
inline const std::array<std::string, 3> kRuns = {"2003/11/08_9:05_Back", "2003/11/08_13:40_Back",
                                                 "2003/11/09_9:05_Back"};
inline constexpr int kSteps = 18;

inline const std::string kStartDay = "[2003/11/07_20:00_Back]\r\nEve=700\r\nFay=-700\r\n\r\n";
inline const std::string kStartTotals =
    "[Rule]\r\nRate=5\r\nHp=100\r\nUma=2\r\nOka=300\r\nFirst=1\r\n\r\n[Participant]\r\n"
    "\x8D\x62=100\r\n\x89\xB3=0\r\n\x95\xB8=-50\r\n\x92\x9A=0\r\nEve=700\r\nFay=-750\r\n\r\n";

inline scoring::SeatResults GameOfStep(int step) {
    std::array<std::string, 4> names;
    for (int seat = 1; seat <= 4; ++seat)
        names[static_cast<size_t>(seat - 1)] =
            kPlayers[static_cast<size_t>(step + seat) % kPlayers.size()];
    return Game(names, {100 * step + 50, 30 * step, -20 * step - 10,
                        -(100 * step + 50) - 30 * step + 20 * step + 10});
}

inline const std::string& RunOfStep(int step) {
    return kRuns[static_cast<size_t>(step / 6)];
}

// The games record's line of a step's game.
inline ledger::RecordedGame RecordOfStep(int step) {
    const scoring::SeatResults game = GameOfStep(step);
    ledger::RecordedGame recorded{
        RunOfStep(step), step + 1, "2003/11/08", "10:00:00", {5, 10000, 20000, 30000, 100}, {}};
    for (int seat = 1; seat <= 4; ++seat)
        recorded.seats[static_cast<size_t>(seat - 1)] = {game[seat].name, 25000, 0, seat,
                                                         game[seat].gameAmount};
    return recorded;
}

// Every third step takes back the game booked by the step before it.
inline void RunStep(ledger::IniStore& ini, int step) {
    if (step % 3 == 2)
        TakeBackGame(ini, RunOfStep(step), GameOfStep(step - 1), nullptr, RecordOfStep(step - 1));
    else
        BookGame(ini, RunOfStep(step), GameOfStep(step), RecordOfStep(step));
}

} // namespace crashscript
