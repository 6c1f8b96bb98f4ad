// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "SoakFigures.h"

#include <QStringList>

#include <algorithm>
#include <cstdio>

// Turns the counters and memory readings gathered during a soak into its printed report. The sum
// of the action kinds feeds the summary line, which in turn becomes one line of the full report on
// standard output. All of it only reads the fields, and readings that were not taken are shown as
// n/a or their line is left out.
std::int64_t SoakFigures::Actions() const
{
    // Message boxes and input events stay out of the sum, as they are not actions.
    return Clicks + MenuChoices + Drags + TextsTyped + Dialogs;
}

QString SoakFigures::ActionsLine() const
{
    // Each arg() fills the lowest marker left, so the calls must keep the order of the numbers.
    return QStringLiteral("soak: %1 actions (%2 clicks and click bursts, %3 menu choices, %4 drags, %5 texts typed,"
                          " %6 colour dialogs), %7 input events sent")
        .arg(Actions())
        .arg(Clicks)
        .arg(MenuChoices)
        .arg(Drags)
        .arg(TextsTyped)
        .arg(Dialogs)
        .arg(EventsSent);
}

void SoakFigures::Print(double seconds, std::uint32_t seed, double warmUpShare, double growthLimitPercent) const
{
    const auto memory = [](const std::optional<long>& kib) {
        return kib ? QString::number(*kib) + QStringLiteral(" KiB") : QStringLiteral("n/a");
    };
    // The share is a fraction: 0.25 prints as 25 %.
    std::printf("soak: %.1f s, seed %u, warm-up %.0f %% of the time\n", seconds, seed, warmUpShare * 100);
    std::printf("%s\n", qPrintable(ActionsLine()));
    std::printf("soak: symbol count between %lld and %lld, last index down to %lld\n",
                static_cast<long long>(LowestCount), static_cast<long long>(HighestCount),
                static_cast<long long>(LowestLastIndex));
    std::printf("soak: %lld message boxes seen and closed, %d probes passed\n", static_cast<long long>(MessageBoxes),
                ProbesPassed);
    std::printf("soak: resident memory %s after the warm-up, %s at the end, %ld KiB at the highest probe\n",
                qPrintable(memory(MemoryAfterWarmUp)), qPrintable(memory(MemoryAtEnd)), MemoryPeak);
    if (!MemorySamples.isEmpty()) {
        // At most a dozen of them, evenly spread over the run.
        QStringList shown;
        const qsizetype count = MemorySamples.size();
        // Rounding up keeps the stride wide enough: 30 samples give 41 / 12 = 3, so indexes 0, 3,
        // ... 27 are shown.
        const qsizetype step = std::max<qsizetype>(1, (count + 11) / 12);
        for (qsizetype index = 0; index < count; index += step)
            shown.append(QString::number(MemorySamples.at(index)));
        // The stride can miss the newest sample: with 30, index 29 is added here.
        if ((count - 1) % step != 0)
            shown.append(QString::number(MemorySamples.last()));
        std::printf("soak: resident memory at the probes (KiB): %s\n", qPrintable(shown.join(QLatin1Char(' '))));
    }
    if (ExitStatus)
        std::printf("soak: the program ended with status %d after Выход\n", *ExitStatus);
    const auto parts = [](const std::optional<MemoryParts>& kib) {
        return kib
            ? QStringLiteral("%1 anonymous, %2 files, %3 shared").arg(kib->Anonymous).arg(kib->Files).arg(kib->Shared)
            : QStringLiteral("n/a");
    };
    // One reading is enough for this line.
    if (PartsAfterWarmUp || PartsAtEnd)
        std::printf("soak: of it, in KiB: %s after the warm-up, %s at the end\n", qPrintable(parts(PartsAfterWarmUp)),
                    qPrintable(parts(PartsAtEnd)));
    // Growth is relative to the warm-up reading, so both are needed: 200000 to 206000 KiB prints
    // +3.00 %. The limit is only printed here, not compared.
    if (MemoryAfterWarmUp && MemoryAtEnd)
        std::printf("soak: memory growth after the warm-up %+.2f %% (limit %.1f %%)\n",
                    100.0 * double(*MemoryAtEnd - *MemoryAfterWarmUp) / double(*MemoryAfterWarmUp), growthLimitPercent);
    std::fflush(stdout);
}
