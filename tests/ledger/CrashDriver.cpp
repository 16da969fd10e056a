// Runs the scripted evening in the data folder given as its argument, or with
// "--recover" the start-up recovery of that folder, for a test that kills it
// at a random moment. With "--die-before-rename N" it kills itself right
// before the evening's N-th rename: a kill at a known moment of a change.
#include "CrashScript.h"

#include "storage/LedgerRecovery.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace ledger;
using namespace platform;

namespace {

class DyingFileOps : public FileOps {
public:
    explicit DyingFileOps(int renamesBeforeDeath) : renamesLeft_(renamesBeforeDeath) {}
    int Rename(const char* from, const char* to) override {
        if (--renamesLeft_ == 0)
            std::raise(SIGKILL);
        return FileOps::Rename(from, to);
    }

private:
    int renamesLeft_;
};

} // namespace

int main(int argc, char* argv[]) {
    if (argc == 3 && std::strcmp(argv[2], "--recover") == 0) {
        RecoverLedgerFolder(argv[1]);
        return 0;
    }
    const bool dies = argc == 4 && std::strcmp(argv[2], "--die-before-rename") == 0;
    if (argc != 2 && !dies) {
        std::fprintf(stderr, "usage: %s DATA-FOLDER/ [--recover | --die-before-rename N]\n",
                     argv[0]);
        return 2;
    }
    DyingFileOps dying(dies ? std::atoi(argv[3]) : 0);
    IniStore ini(argv[1], "jansettle", dies ? static_cast<FileOps&>(dying) : SystemFileOps());
    for (int step = 0; step < crashscript::kSteps; ++step)
        crashscript::RunStep(ini, step);
    return 0;
}
