// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "SummaryReporter.h"

#include "RunOutcome.h"

#include <cstdio>
#include <utility>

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
    for (const Run& run : runs) {
        if (RunHasNoTime(run))
            continue;
        Source source = Source::OneRun;
        if (run.run_type == Run::RT_Aggregate) {
            if (run.aggregate_name == "min")
                source = Source::Fastest;
            else if (run.aggregate_name == "median")
                source = Source::Median;
            else
                continue;
        }
        Time& time = times_[run.run_name.function_name][run.run_name.args];
        if (time.Microseconds > 0 && source < time.From)
            continue;
        time.Microseconds = run.GetAdjustedRealTime() * TimeUnitToMicroseconds(run.time_unit);
        time.From = source;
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

    std::printf("\n%-44s %10s %8s %10s %9s %10s %9s\n", "tick", "ours (us)", "/ clear", "QPainter", "faster", "cairo",
                "faster");
    const auto ours = times_.find("BM_Redraw");
    // "-" where a peer has no such pen.
    const auto peer = [](double time, double ourTime, char* cell, char* ratio) {
        if (time <= 0 || ourTime <= 0) {
            std::snprintf(cell, 16, "-");
            std::snprintf(ratio, 16, "-");
            return;
        }
        std::snprintf(cell, 16, "%.1f", time);
        std::snprintf(ratio, 16, "%.1fx", time / ourTime);
    };
    for (const auto& [args, time] : ours != times_.end() ? ours->second : decltype(ours->second){}) {
        const double ourTime = time.Microseconds;
        char painterCell[16], painterRatio[16], cairoCell[16], cairoRatio[16];
        peer(find("BM_QPainter", args), ourTime, painterCell, painterRatio);
        peer(find("BM_Cairo", args), ourTime, cairoCell, cairoRatio);
        std::printf("%-44s %10.1f %8.1f %10s %9s %10s %9s\n", args.c_str(), ourTime, clear > 0 ? ourTime / clear : 0.0,
                    painterCell, painterRatio, cairoCell, cairoRatio);
    }
    std::printf("%-44s %10.1f\n", "bare clear (QImage::fill)", clear);
    // At device ratio 2, against the clear of that surface.
    const auto hiDpi = times_.find("BM_RedrawRatio2");
    if (hiDpi != times_.end()) {
        const double hiDpiClear = find("BM_ClearRatio2", "");
        std::printf("\nat device ratio 2\n");
        for (const auto& [args, time] : hiDpi->second)
            std::printf("%-44s %10.1f %8.1f\n", args.c_str(), time.Microseconds,
                        hiDpiClear > 0 ? time.Microseconds / hiDpiClear : 0.0);
        std::printf("%-44s %10.1f\n", "bare clear (QImage::fill)", hiDpiClear);
    }
    // The program's whole tick, boxes, comparison and painting.
    for (const auto& [function, label] : {std::pair{"BM_TickMovedNewest", "newest symbol moved a few pixels"},
                                          std::pair{"BM_TickAllChanged", "every record changed"}}) {
        const auto rows = times_.find(function);
        if (rows == times_.end())
            continue;
        std::printf("\nprogram's tick, %s\n", label);
        for (const auto& [args, time] : rows->second)
            std::printf("%-44s %10.1f %8.1f\n", args.c_str(), time.Microseconds,
                        clear > 0 ? time.Microseconds / clear : 0.0);
    }
    std::printf("/ clear = our tick / bare clear; faster = peer tick / our tick\n");
}
