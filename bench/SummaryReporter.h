// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

// The console report, followed by a table of our tick against the bare
// clear, the QPainter tick and the cairo tick. With repetitions, each case
// stands by its fastest repetition where the benchmark computes a "min",
// else by its median.
class SummaryReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    void PrintSummary() const;

private:
    // What a time is taken from, the better last.
    enum class Source { OneRun, Median, Fastest };
    struct Time {
        double Microseconds = 0;
        Source From = Source::OneRun;
    };
    // Time per iteration, by function name and then by arguments.
    std::map<std::string, std::map<std::string, Time>> times_;
};
