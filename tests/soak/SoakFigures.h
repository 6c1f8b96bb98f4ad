// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

// Resident memory by kind, in KiB.
struct MemoryParts {
    long Anonymous = 0;
    long Files = 0;
    long Shared = 0;
};

// What a soak did and saw, for its report. Every action is counted once,
// under its kind; a colour dialog counts as a dialog, however it was opened.
struct SoakFigures {
    std::int64_t Clicks = 0;
    std::int64_t MenuChoices = 0;
    std::int64_t Drags = 0;
    std::int64_t TextsTyped = 0;
    std::int64_t Dialogs = 0;
    std::int64_t MessageBoxes = 0;
    std::int64_t EventsSent = 0;
    int ProbesPassed = 0;
    std::int64_t LowestCount = 1;
    std::int64_t HighestCount = 1;
    std::int64_t LowestLastIndex = 1;
    std::optional<long> MemoryAfterWarmUp;
    std::optional<long> MemoryAtEnd;
    std::optional<MemoryParts> PartsAfterWarmUp;
    std::optional<MemoryParts> PartsAtEnd;
    long MemoryPeak = 0;
    QList<long> MemorySamples;
    std::optional<int> ExitStatus;

    // Every kind of action together.
    std::int64_t Actions() const;

    // The line that sums up the actions and the input events.
    QString ActionsLine() const;

    // The figures on standard output, a line each.
    void Print(double seconds, std::uint32_t seed, double warmUpShare, double growthLimitPercent) const;
};
