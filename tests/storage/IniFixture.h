#pragma once

#include "storage/IniStore.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

// A component pointed at "t.ini" in a fresh directory, the way the ledger
// points it at its files.
class IniTest : public ::testing::Test {
protected:
    std::string FilePath() const { return dir_.Dir() + "t.ini"; }

    // initial: the file's bytes before loading; nullopt leaves it absent.
    std::unique_ptr<ledger::IniStore> Open(const std::optional<std::string>& initial) {
        if (initial)
            WriteBytes(FilePath(), *initial);
        auto ini = std::make_unique<ledger::IniStore>(dir_.Dir(), "jansettle");
        ini->SetFileName("t.ini");
        return ini;
    }

    TempDir dir_;
};
