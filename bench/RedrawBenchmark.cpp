// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "BenchmarkScene.h"
#include "CairoTick.h"
#include "PainterTick.h"
#include "Redraw.h"
#include "SummaryReporter.h"
#include "TCanvas.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

// Noise from the rest of a shared machine only ever adds time, so the
// fastest of a case's repetitions is the one that compares.
double Fastest(const std::vector<double>& times)
{
    return times.empty() ? 0.0 : *std::min_element(times.begin(), times.end());
}

// Arguments: stacked (0 or 1), symbols, scale, line width.
void SceneArguments(benchmark::internal::Benchmark* benchmark, bool withHugePen)
{
    benchmark->ArgNames({"stacked", "symbols", "scale", "width"});
    for (const int symbols : {1, 1000}) {
        benchmark->Args({0, symbols, 1, 1});
        benchmark->Args({0, symbols, 4, 5});
    }
    // Most of these lines cover nearly all of the surface, few all of it.
    benchmark->Args({0, 1000, 1, 1000});
    // A pen that the width box allows and neither peer has: every line
    // covers the whole surface.
    if (withHugePen)
        benchmark->Args({0, 1000, 1, 2147483647});
    // 999 symbols drawn over each other at one place.
    benchmark->Args({1, 1000, 2, 3});
    benchmark->Args({1, 1000, 1, 300});
    benchmark->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Fastest);
}

void OurArguments(benchmark::internal::Benchmark* benchmark)
{
    SceneArguments(benchmark, true);
}

void PeerArguments(benchmark::internal::Benchmark* benchmark)
{
    SceneArguments(benchmark, false);
}

BenchmarkScene SceneFor(const benchmark::State& state)
{
    return BenchmarkScene(int(state.range(1)), state.range(0) != 0 ? SceneLayout::Stacked : SceneLayout::Scattered);
}

void TimeRedraw(benchmark::State& state, int ratio)
{
    const BenchmarkScene scene = SceneFor(state);
    const QString scale = QString::number(state.range(2));
    const QString width = QString::number(state.range(3));
    TCanvas canvas(BenchmarkScene::Surface(ratio), DeviceScale(ratio));
    const auto readScale = [&]() -> const QString& { return scale; };
    const auto readWidth = [&]() -> const QString& { return width; };
    for (auto _ : state) {
        Redraw(canvas, scene.Table(), readScale, readWidth);
        canvas.Paint();
        benchmark::DoNotOptimize(canvas.Surface().constBits());
        benchmark::ClobberMemory();
    }
}

void BM_Redraw(benchmark::State& state)
{
    TimeRedraw(state, 1);
}
BENCHMARK(BM_Redraw)->Apply(OurArguments);

// The same on a HiDPI surface of twice the design size's device pixels.
void BM_RedrawRatio2(benchmark::State& state)
{
    TimeRedraw(state, 2);
}
BENCHMARK(BM_RedrawRatio2)->Apply(OurArguments);

// What our tick records in the steady state, after a first tick has left
// its pen, for the peers to replay.
DisplayList RecordedTick(const BenchmarkScene& scene, const benchmark::State& state)
{
    const QString scale = QString::number(state.range(2));
    const QString width = QString::number(state.range(3));
    TCanvas canvas(BenchmarkScene::Surface());
    const auto readScale = [&]() -> const QString& { return scale; };
    const auto readWidth = [&]() -> const QString& { return width; };
    Redraw(canvas, scene.Table(), readScale, readWidth);
    canvas.Paint();
    Redraw(canvas, scene.Table(), readScale, readWidth);
    return canvas.Recorded();
}

// The same records painted by another library, through `draw`.
using PeerDraw = void (*)(QImage& surface, const DisplayList& list);

void TimePeer(benchmark::State& state, PeerDraw draw)
{
    const DisplayList list = RecordedTick(SceneFor(state), state);
    QImage surface = BenchmarkScene::Surface();
    for (auto _ : state) {
        draw(surface, list);
        benchmark::DoNotOptimize(surface.constBits());
        benchmark::ClobberMemory();
    }
}

void BM_QPainter(benchmark::State& state)
{
    TimePeer(state, &PainterTick::Draw);
}
BENCHMARK(BM_QPainter)->Apply(PeerArguments);

void BM_Cairo(benchmark::State& state)
{
    TimePeer(state, &CairoTick::Draw);
}
BENCHMARK(BM_Cairo)->Apply(PeerArguments);

void TimeClear(benchmark::State& state, int ratio)
{
    QImage surface = BenchmarkScene::Surface(ratio);
    for (auto _ : state) {
        surface.fill(QColor::fromRgb(ColorToRGB(0xE0F0FF)));
        benchmark::DoNotOptimize(surface.constBits());
        benchmark::ClobberMemory();
    }
}

void BM_Clear(benchmark::State& state)
{
    TimeClear(state, 1);
}
BENCHMARK(BM_Clear)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Fastest);

void BM_ClearRatio2(benchmark::State& state)
{
    TimeClear(state, 2);
}
BENCHMARK(BM_ClearRatio2)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Fastest);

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
