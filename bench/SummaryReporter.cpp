// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "SummaryReporter.h"

#include <cstdio>

namespace {

double TimeUnitToMicroseconds(benchmark::TimeUnit unit)
{
    switch (unit) {
    case benchmark::kNanosecond: return 1e-3;
    case benchmark::kMicrosecond: return 1.0;
    case benchmark::kMillisecond: return 1e3;
    case benchmark::kSecond: return 1e6;
    }
    return 1.0;
}

} // namespace

void SummaryReporter::ReportRuns(const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns(runs);
    // With repetitions the median stands for the case; without, the one run.
    for (const Run& run : runs) {
        if (run.error_occurred)
            continue;
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        if (run.run_type != Run::RT_Iteration && !median)
            continue;
        Time& time = times_[run.run_name.function_name][run.run_name.args];
        if (time.FromMedian && !median)
            continue;
        time.Microseconds = run.GetAdjustedRealTime() * TimeUnitToMicroseconds(run.time_unit);
        time.FromMedian = median;
    }
}

void SummaryReporter::PrintSummary() const
{
    const auto find = [this](const std::string& function, const std::string& args) {
        const auto byFunction = times_.find(function);
        if (byFunction == times_.end())
            return 0.0;
        const auto byArgs = byFunction->second.find(args);
        return byArgs == byFunction->second.end() ? 0.0 : byArgs->second.Microseconds;
    };
    const double clear = find("BM_Clear", "");

    std::printf("\n%-32s %12s %12s %10s %10s\n", "tick", "ours (us)", "QPainter", "ratio",
                "clears");
    const auto ours = times_.find("BM_Redraw");
    if (ours == times_.end())
        return;
    for (const auto& [args, time] : ours->second) {
        const double ourTime = time.Microseconds;
        const double painter = find("BM_QPainter", args);
        const double clears = clear > 0 ? ourTime / clear : 0.0;
        if (painter <= 0) {
            std::printf("%-32s %12.1f %12s %10s %10.1f\n", args.c_str(), ourTime, "-", "-", clears);
            continue;
        }
        std::printf("%-32s %12.1f %12.1f %9.1fx %10.1f\n", args.c_str(), ourTime, painter,
                    ourTime > 0 ? painter / ourTime : 0.0, clears);
    }
    std::printf("%-32s %12.1f\n", "bare clear (QImage::fill)", clear);
    std::printf("ratio = QPainter tick / our tick; clears = our tick / bare clear\n");
}
