#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// Side-by-side comparisons printed after a benchmark program has run: for each
// case our median, each yardstick's median and the ratio of the two, with the
// target where there is one. Run the benchmarks with repetitions (and random
// interleaving) so that the medians come from interleaved rounds.
namespace comparison {

// A yardstick: another implementation, or the floor of the same work.
struct Against {
    std::string label;
    std::string benchmark;
    double maxRatio = 0; // the target for ours / theirs; 0: no target
};

struct Case {
    std::string title;
    std::string ours;
    std::vector<Against> against;
    double maxMilliseconds = 0; // a target for our median itself; 0: none
    // When set, the case shows this counter of our runs instead of time.
    std::string counter = {};
    double maxCounter = 0;
};

// Prints the usual console table, then the comparisons.
class Reporter : public benchmark::ConsoleReporter {
public:
    explicit Reporter(std::vector<Case> cases) : cases_(std::move(cases)) {}

    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    struct Samples {
        std::vector<double> milliseconds;
        std::map<std::string, std::vector<double>> counters;
    };

    std::vector<Case> cases_;
    std::map<std::string, Samples> samples_;
};

// Runs every registered benchmark with the reporter and prints the cases.
// Call after benchmark::Initialize.
void RunAndCompare(std::vector<Case> cases);

} // namespace comparison
