// Runs the scripted evening in the data folder given as its argument, or with
// "--recover" the start-up recovery of that folder, for a test that kills it
// at a random moment.
#include "CrashScript.h"

#include "storage/LedgerRecovery.h"

#include <cstdio>
#include <cstring>

int main(int argc, char* argv[]) {
    if (argc == 3 && std::strcmp(argv[2], "--recover") == 0) {
        RecoverLedgerFolder(argv[1]);
        return 0;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DATA-FOLDER/ [--recover]\n", argv[0]);
        return 2;
    }
    IniStore ini(argv[1], "jansettle");
    for (int step = 0; step < crashscript::kSteps; ++step)
        crashscript::RunStep(ini, step);
    return 0;
}
