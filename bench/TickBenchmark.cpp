// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "BenchmarkScene.h"
#include "RedrawCycle.h"
#include "TCanvas.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

// The program's whole tick, through the redraw cycle: the boxes read and
// converted for every symbol, the comparison with the last tick, and the
// painting, for a change that moves one symbol and for one that changes
// every record.
namespace {

double Fastest(const std::vector<double>& times)
{
    return times.empty() ? 0.0 : *std::min_element(times.begin(), times.end());
}

// Arguments: stacked (0 or 1), symbols, scale, line width.
void MovedArguments(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgNames({"stacked", "symbols", "scale", "width"});
    for (const int stacked : {0, 1}) {
        benchmark->Args({stacked, 1000, 1, 1});
        benchmark->Args({stacked, 1000, 4, 5});
    }
    benchmark->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Fastest);
}

void ChangedArguments(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgNames({"stacked", "symbols", "scale", "width"});
    for (const int symbols : {1, 1000}) {
        benchmark->Args({0, symbols, 1, 1});
        benchmark->Args({0, symbols, 4, 5});
    }
    benchmark->Args({0, 1000, 1, 1000});
    benchmark->Args({1, 1000, 2, 3});
    benchmark->Args({1, 1000, 1, 300});
    benchmark->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Fastest);
}

enum class Change {
    // The newest symbol moves by a few pixels and back, as in a drag.
    MoveNewest,
    // The symbols' colour alternates, which changes every record.
    Colour,
};

void TimeTicks(benchmark::State& state, Change change)
{
    const BenchmarkScene scene(int(state.range(1)),
                               state.range(0) != 0 ? SceneLayout::Stacked : SceneLayout::Scattered);
    TObjectTable table = scene.Table();
    const QString scale = QString::number(state.range(2));
    const QString width = QString::number(state.range(3));
    TCanvas canvas(BenchmarkScene::Surface());
    RedrawCycle cycle;
    cycle.Tick(canvas, table, scale, width);
    const int newest = table.ObjectCount;
    const int x = table.PosX[newest];
    const int y = table.PosY[newest];
    int step = 0;
    for (auto _ : state) {
        ++step;
        if (change == Change::MoveNewest) {
            table.PosX.Set(newest, x + 3 * (step % 2));
            table.PosY.Set(newest, y + 2 * (step % 2));
        } else {
            table.ObjectColor = step % 2 != 0 ? 0x2040C0 : clBlack;
        }
        benchmark::DoNotOptimize(cycle.Tick(canvas, table, scale, width));
        benchmark::ClobberMemory();
    }
}

void BM_TickMovedNewest(benchmark::State& state)
{
    TimeTicks(state, Change::MoveNewest);
}
BENCHMARK(BM_TickMovedNewest)->Apply(MovedArguments);

void BM_TickAllChanged(benchmark::State& state)
{
    TimeTicks(state, Change::Colour);
}
BENCHMARK(BM_TickAllChanged)->Apply(ChangedArguments);

} // namespace
