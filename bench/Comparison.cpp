/*
 * Collects the time and counters of every successful repetition while the benchmarks run, then
 * prints a table that sets each case's median against its yardsticks and targets. ReportRuns files
 * the samples under the name a benchmark was registered with and Finalize looks the cases up by
 * that name, so the strings in a case must match the registered names exactly. A negative time or
 * ratio means there is no value and is printed as n/a.
 */
#include "Comparison.h"

#include <algorithm>
#include <cstdio>
#include <iostream>

namespace comparison {

namespace {

// The name a benchmark was registered under, with its arguments, without the
// repetition or aggregate suffixes.
std::string NameOf(const benchmark::BenchmarkReporter::Run& run) {
    // Just these two parts are joined: a fixed iteration count sits in another part of run_name,
    // so PeakMemory/Ours/3650 keeps that name although it is registered with Iterations(1).
    std::string name = run.run_name.function_name;
    if (!run.run_name.args.empty())
        name += "/" + run.run_name.args;
    return name;
}

// Works on a copy, so sorting leaves the recorded samples alone. An even count averages the middle
// two: {4, 1, 3, 2} gives 2.5.
double Median(std::vector<double> values) {
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// Picks the unit by size: 0.0005 gives "500 ns", 0.25 gives "250.0 us" and 12 gives "12.00 ms".
std::string Time(double ms) {
    char text[32];
    if (ms < 0)
        return "n/a";
    if (ms < 0.001)
        std::snprintf(text, sizeof text, "%.0f ns", ms * 1e6);
    else if (ms < 1)
        std::snprintf(text, sizeof text, "%.1f us", ms * 1e3);
    else
        std::snprintf(text, sizeof text, "%.2f ms", ms);
    return text;
}

std::string Number(double value, const char* format = "%.2f") {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

} // namespace

void Reporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // With repetitions the library also reports aggregates such as the mean; taken as samples
        // they would distort the medians.
        if (run.run_type != Run::RT_Iteration || run.error_occurred)
            continue;
        Samples& samples = samples_[NameOf(run)];
        // The adjusted time is per iteration in the run's own unit, and the multiplier is that
        // unit's count per second: 250 us becomes 250 * 1e3 / 1e6 = 0.25 ms.
        samples.milliseconds.push_back(run.GetAdjustedRealTime() * 1e3 /
                                       benchmark::GetTimeUnitMultiplier(run.time_unit));
        for (const auto& [name, counter] : run.counters)
            samples.counters[name].push_back(counter.value);
    }
}

void Reporter::Finalize() {
    ConsoleReporter::Finalize();
    std::ostream& out = GetOutputStream();
    out << "\nComparisons (medians; ratio = ours / theirs)\n";
    out << "| case | ours | against | theirs | ratio | target |\n";
    out << "|---|---|---|---|---|---|\n";
    for (const Case& c : cases_) {
        const auto ours = samples_.find(c.ours);
        if (ours == samples_.end())
            continue; // filtered out

        if (!c.counter.empty()) {
            const double value = Median(ours->second.counters[c.counter]);
            std::string target;
            if (c.maxCounter > 0)
                target = std::string(value <= c.maxCounter ? "met" : "MISSED") + " (at most " +
                         Number(c.maxCounter, "%g") + ")";
            out << "| " << c.title << " | " << Number(value) << " | | | | " << target << " |\n";
            continue;
        }
        const double ourMs = Median(ours->second.milliseconds);
        // A case with a time target gets this row and then one more for each yardstick below.
        if (c.maxMilliseconds > 0) {
            out << "| " << c.title << " | " << Time(ourMs) << " | | | | "
                << (ourMs <= c.maxMilliseconds ? "met" : "MISSED") << " (under "
                << Time(c.maxMilliseconds) << ") |\n";
        } else if (c.against.empty()) {
            out << "| " << c.title << " | " << Time(ourMs) << " | | | | |\n";
        }
        for (const Against& a : c.against) {
            const auto theirs = samples_.find(a.benchmark);
            // A yardstick that did not run, such as a parser not compiled in, keeps its row, with
            // n/a and no target.
            const double theirMs =
                theirs == samples_.end() ? -1 : Median(theirs->second.milliseconds);
            const double ratio = theirMs > 0 ? ourMs / theirMs : -1;
            std::string target;
            if (a.maxRatio > 0 && ratio > 0)
                target = std::string(ratio <= a.maxRatio ? "met" : "MISSED") + " (at most " +
                         Number(a.maxRatio, "%g") + "x)";
            out << "| " << c.title << " | " << Time(ourMs) << " | " << a.label << " | "
                << Time(theirMs) << " | " << (ratio > 0 ? Number(ratio) + "x" : "n/a") << " | "
                << target << " |\n";
        }
    }
    out.flush();
}

void RunAndCompare(std::vector<Case> cases) {
    Reporter reporter(std::move(cases));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}

} // namespace comparison
