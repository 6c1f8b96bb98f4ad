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
    const bool asLeft = last_ && canvas.Shows(last_->Painting);
    if (asLeft && reading_ == last_->Inputs)
        return {TickResult::Unchanged,
                last_->Failure,
                last_->Box,
                {},
                {PictureChangeKind::Nothing, last_->Drawn, last_->Drawn + 1, drawnTicks_, drawnTicks_}};
    // The records before the newest symbol's would come out as the last
    // tick recorded them; they are still painted, so only the newest symbol
    // is recorded.
    if (asLeft && !last_->Failure && last_->NewestStart && reading_.SameButNewest(last_->Inputs)
        && canvas.RecordFrom(*last_->NewestStart)) {
        const BoxText scale = [&]() -> const QString& { return scaleText; };
        const BoxText width = [&]() -> const QString& { return widthText; };
        last_->NewestStart = RedrawFrom(canvas, table, last_->Drawn, scale, width);
        last_->Painting = canvas.Mark();
        QRegion damage = canvas.PaintChanges();
        std::swap(last_->Inputs, reading_);
        const std::uint64_t since = std::exchange(drawnTicks_, drawnTicks_ + 1);
        return {TickResult::Drawn,
                std::nullopt,
                FailedBox::None,
                std::move(damage),
                {PictureChangeKind::Newest, last_->Drawn, last_->Drawn, drawnTicks_, since}};
    }

    const bool hadLast = last_.has_value();
    const std::int32_t drawnBefore = hadLast ? last_->Drawn : 0;
    RedrawInputs inputs = std::move(reading_);
    if (last_)
        reading_ = std::move(last_->Inputs);
    // Until this tick has run to its end, its result is unknown.
    last_.reset();
    LastTick tick{std::move(inputs), {}, std::nullopt, FailedBox::None, std::nullopt, 0};
    // Each text is converted right after it is read, so a failure belongs
    // to the box read last.
    FailedBox lastRead = FailedBox::None;
    try {
        tick.NewestStart = Redraw(
            canvas, table,
            [&]() -> const QString& {
                lastRead = FailedBox::Scale;
                return scaleText;
            },
            [&]() -> const QString& {
                lastRead = FailedBox::Width;
                return widthText;
            });
        tick.Drawn = DrawnSymbols(table);
    } catch (const EConvertError& error) {
        // Both boxes give the same text at every read, so a failure comes
        // at the first symbol's, and no symbol is drawn.
        tick.Failure = error.Message();
        tick.Box = lastRead;
        tick.NewestStart.reset();
    }
    tick.Painting = canvas.Mark();
    QRegion damage = canvas.PaintChanges();
    // reading_ holds the inputs of the tick before, until the next reading.
    const std::int32_t firstMoved = hadLast ? tick.Inputs.FirstMoved(tick.Drawn, reading_, drawnBefore) : 1;
    const std::uint64_t since = hadLast ? drawnTicks_ : 0;
    ++drawnTicks_;
    last_ = std::move(tick);
    return {TickResult::Drawn,
            last_->Failure,
            last_->Box,
            std::move(damage),
            {PictureChangeKind::Whole, last_->Drawn, firstMoved, drawnTicks_, since}};
}
