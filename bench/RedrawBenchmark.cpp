// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "BenchmarkScene.h"
#include "PainterTick.h"
#include "Redraw.h"
#include "SummaryReporter.h"
#include "TCanvas.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

// Arguments: symbols, scale, line width.
void TickArguments(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgNames({"symbols", "scale", "width"});
    for (const int symbols : {1, 1000}) {
        benchmark->Args({symbols, 1, 1});
        benchmark->Args({symbols, 4, 5});
    }
    // Most of these lines cover nearly all of the surface, few all of it.
    benchmark->Args({1000, 1, 1000});
    benchmark->Unit(benchmark::kMicrosecond);
}

// A pen that the width box allows and QPainter does not: every line covers
// the whole surface.
void HugePenArguments(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgNames({"symbols", "scale", "width"});
    benchmark->Args({1000, 1, 2147483647});
    benchmark->Unit(benchmark::kMicrosecond);
}

void BM_Redraw(benchmark::State& state)
{
    const BenchmarkScene scene(int(state.range(0)));
    const QString scale = QString::number(state.range(1));
    const QString width = QString::number(state.range(2));
    QImage surface = BenchmarkScene::Surface();
    TCanvas canvas(surface);
    for (auto _ : state) {
        Redraw(canvas, scene.Table(), [&] { return scale; }, [&] { return width; });
        benchmark::DoNotOptimize(surface.constBits());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Redraw)->Apply(TickArguments)->Apply(HugePenArguments);

void BM_QPainter(benchmark::State& state)
{
    const BenchmarkScene scene(int(state.range(0)));
    QImage surface = BenchmarkScene::Surface();
    for (auto _ : state) {
        PainterTick::Draw(surface, scene.Table(), int(state.range(1)), int(state.range(2)));
        benchmark::DoNotOptimize(surface.constBits());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_QPainter)->Apply(TickArguments);

void BM_Clear(benchmark::State& state)
{
    QImage surface = BenchmarkScene::Surface();
    for (auto _ : state) {
        surface.fill(QColor::fromRgb(ColorToRGB(0xE0F0FF)));
        benchmark::DoNotOptimize(surface.constBits());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Clear)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // Fonts need a platform, but no window is ever shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    QGuiApplication application(argc, argv);

    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintSummary();
    benchmark::Shutdown();
    return 0;
}
