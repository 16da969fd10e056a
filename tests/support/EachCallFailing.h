#pragma once

#include "support/FailingFileOps.h"

#include <gtest/gtest.h>

// A fail-at-N loop: runs `run(n)` for n = 1, 2, ..., each run setting `ops` to
// fail its n-th call (and maybe later ones), until a run ends before its n-th
// call. Every call has then failed once; a run that never got that far, or
// calls that never ran out, fail the test. A fatal failure in a run ends the
// loop, as it would end the test.
template <class Run>
void ForEachFailingCall(FailingFileOps& ops, const Run& run, int mostCalls = 1000) {
    int n = 1;
    for (; n <= mostCalls; ++n) {
        run(n);
        if (::testing::Test::HasFatalFailure())
            return;
        if (ops.EndReached())
            break;
    }
    EXPECT_LE(n, mostCalls) << "call " << mostCalls << " failed and still more came";
    EXPECT_GT(n, 1) << "the run made no call, so none was failed";
}
