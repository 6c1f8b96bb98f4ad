// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QList>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

// One step of a random run: what happens, chosen from the test's own
// kinds, and a seed of its own for the choices it makes (where to, which
// text), so that a step means the same wherever it stands in a run.
struct RandomStep {
    quint32 Kind = 0;
    quint32 Seed = 0;

    QRandomGenerator Choices() const { return QRandomGenerator(Seed); }
};
using RandomSteps = std::vector<RandomStep>;

// Plays the steps from a fresh start; the first failure, or nothing.
using PlaySteps = std::function<std::optional<QString>(const RandomSteps&)>;
using NameStep = std::function<QString(const RandomStep&)>;

// The one driver of random event tests. A run is the steps that a seed
// draws; a failing run is shrunk to a shorter run that still fails, which
// is reported with its seed. THYRISTOR_SEED=N replays seed N alone, in
// place of the rows' seeds.
class RandomRun final {
public:
    // The seeds first to last, or the one to replay.
    static QList<quint32> Seeds(quint32 first, quint32 last)
    {
        if (const std::optional<quint32> replayed = Replayed())
            return {*replayed};
        QList<quint32> seeds;
        for (quint32 seed = first; seed <= last; ++seed)
            seeds.append(seed);
        return seeds;
    }

    static RandomSteps Draw(quint32 seed, std::size_t count, quint32 kinds)
    {
        QRandomGenerator random(seed);
        RandomSteps steps(count);
        for (RandomStep& step : steps) {
            step.Kind = random.bounded(kinds);
            step.Seed = random.generate();
        }
        return steps;
    }

    // Plays the seed's steps; on a failure, what failed, the seed, and the
    // shortest failing run that removing steps found.
    static std::optional<QString> Check(quint32 seed, const RandomSteps& steps, const PlaySteps& play,
                                        const NameStep& name)
    {
        const std::optional<QString> failure = play(steps);
        if (!failure)
            return std::nullopt;
        const auto [shrunk, cut] = Shrink(steps, play);
        const std::optional<QString> shrunkFailure = play(shrunk);
        QStringList names;
        for (const RandomStep& step : shrunk)
            names.append(name(step));
        return QStringLiteral(
                   "seed %1 (replay with THYRISTOR_SEED=%1): %2\nshrunk to %3 of %4 steps%5, failing with %6:\n  %7")
            .arg(seed)
            .arg(*failure)
            .arg(shrunk.size())
            .arg(steps.size())
            .arg(cut ? QStringLiteral(" (where the time for shrinking ran out)") : QString())
            .arg(shrunkFailure.value_or(*failure))
            .arg(names.join(QStringLiteral("\n  ")));
    }

private:
    // Replays are bounded: a window test's replay costs seconds.
    static constexpr int MaxReplays = 300;
    // Shrinking only makes a failure easier to read. The failures of one
    // run of a suite share this much of it, so that a fault that fails
    // every row is reported within seconds rather than shrunk row by row
    // until the suite's time-out. A seed replayed alone has no such limit.
    static constexpr int ShrinkLimit = 10000;

    static std::optional<quint32> Replayed()
    {
        bool valid = false;
        const quint32 replayed = qEnvironmentVariable("THYRISTOR_SEED").toUInt(&valid);
        return valid ? std::optional(replayed) : std::nullopt;
    }

    // Counted from the first failure on.
    static const QDeadlineTimer& ShrinkTime()
    {
        static const QDeadlineTimer limit(Replayed() ? QDeadlineTimer(QDeadlineTimer::Forever)
                                                     : QDeadlineTimer(ShrinkLimit));
        return limit;
    }

    // Removes runs of steps, long ones first, for as long as what is left
    // still fails; also whether the time for it ran out first.
    static std::pair<RandomSteps, bool> Shrink(RandomSteps steps, const PlaySteps& play)
    {
        const QDeadlineTimer& time = ShrinkTime();
        int replays = 0;
        for (std::size_t chunk = std::max<std::size_t>(steps.size() / 2, 1); chunk >= 1 && replays < MaxReplays;
             chunk /= 2) {
            for (std::size_t start = 0; start < steps.size() && replays < MaxReplays;) {
                if (time.hasExpired())
                    return {std::move(steps), true};
                RandomSteps fewer = steps;
                fewer.erase(fewer.begin() + std::ptrdiff_t(start),
                            fewer.begin() + std::ptrdiff_t(std::min(start + chunk, steps.size())));
                ++replays;
                if (play(fewer))
                    steps = std::move(fewer);
                else
                    start += chunk;
            }
            if (chunk == 1)
                break;
        }
        return {std::move(steps), false};
    }
};
