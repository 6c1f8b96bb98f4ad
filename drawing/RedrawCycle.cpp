// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "RedrawCycle.h"

#include "Redraw.h"
#include "SysUtils.h"

#include <utility>

TickOutcome RedrawCycle::Tick(TCanvas& canvas, const TObjectTable& table, const QString& scaleText,
                              const QString& widthText)
{
    reading_.ReadAgain(canvas, table, scaleText, widthText);
    const bool asLeft = last_ && canvas.PaintingShown() == last_->Painting;
    if (asLeft && reading_ == last_->Inputs)
        return {TickResult::Unchanged, last_->Failure, last_->Box, {}};
    // The records before the newest symbol's would come out as the last
    // tick recorded them; they are still painted, so only the newest symbol
    // is recorded.
    if (asLeft && !last_->Failure && last_->NewestStart && canvas.Recorded().IsEmpty()
        && reading_.SameButNewest(last_->Inputs)) {
        const BoxText scale = [&] { return scaleText; };
        const BoxText width = [&] { return widthText; };
        RedrawFrom(canvas, table, table.ObjectCount, scale, width);
        QRegion damage = canvas.PaintTail(*last_->NewestStart);
        std::swap(last_->Inputs, reading_);
        last_->Painting = canvas.PaintingShown().value_or(0);
        return {TickResult::Drawn, std::nullopt, FailedBox::None, std::move(damage)};
    }

    RedrawInputs inputs = std::move(reading_);
    if (last_)
        reading_ = std::move(last_->Inputs);
    // Until this tick has run to its end, its result is unknown.
    last_.reset();
    LastTick tick{std::move(inputs), 0, std::nullopt, FailedBox::None, std::nullopt};
    // Each text is converted right after it is read, so a failure belongs
    // to the box read last.
    FailedBox lastRead = FailedBox::None;
    try {
        const SymbolStarts starts = Redraw(
            canvas, table,
            [&] {
                lastRead = FailedBox::Scale;
                return scaleText;
            },
            [&] {
                lastRead = FailedBox::Width;
                return widthText;
            });
        if (!starts.empty())
            tick.NewestStart = starts.back();
    } catch (const EConvertError& error) {
        tick.Failure = error.Message();
        tick.Box = lastRead;
    }
    QRegion damage = canvas.PaintChanges();
    tick.Painting = canvas.PaintingShown().value_or(0);
    last_ = std::move(tick);
    return {TickResult::Drawn, last_->Failure, last_->Box, std::move(damage)};
}
