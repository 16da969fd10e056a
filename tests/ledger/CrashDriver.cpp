// Runs the scripted evening in the data folder given as its argument, for a
// test that kills it at a random moment.
#include "CrashScript.h"

#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DATA-FOLDER/\n", argv[0]);
        return 2;
    }
    IniStore ini(argv[1], "jansettle");
    for (int step = 0; step < crashscript::kSteps; ++step)
        crashscript::RunStep(ini, step);
    return 0;
}
