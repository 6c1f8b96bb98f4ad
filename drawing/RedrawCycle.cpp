// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "RedrawCycle.h"

#include "Redraw.h"
#include "SysUtils.h"

TickOutcome RedrawCycle::Tick(TCanvas& canvas, const TObjectTable& table, const QString& scaleText,
                              const QString& widthText)
{
    if (last_ && SameAsLastTick(canvas, table, scaleText, widthText))
        return {TickResult::Unchanged, last_->failure, last_->failedBox, {}};
    if (last_ && OnlyNewestMoved(canvas, table, scaleText, widthText)) {
        canvas.Brush.Color = table.BackColor;
        RedrawSymbol(
            canvas, table, table.ObjectCount, [&] { return scaleText; }, [&] { return widthText; });
        QRegion damage = canvas.PaintTail(*last_->newestStart);
        last_->table = table;
        last_->surface = canvas.Surface().cacheKey();
        return {TickResult::Drawn, std::nullopt, FailedBox::None, std::move(damage)};
    }

    Inputs inputs{0, table, scaleText, widthText, canvas.Pen.Width,
                  ColorToRGB(canvas.Font.Color, canvas.SystemPalette), {}, FailedBox::None, {}};
    // Until this tick has run to its end, its result is unknown.
    last_.reset();
    // Each text is converted right after it is read, so a failure belongs
    // to the box read last.
    FailedBox lastRead = FailedBox::None;
    try {
        Redraw(
            canvas, table,
            [&] {
                lastRead = FailedBox::Scale;
                // The boxes are read before each symbol is drawn.
                inputs.newestStart = canvas.Recorded().Size();
                return scaleText;
            },
            [&] {
                lastRead = FailedBox::Width;
                return widthText;
            });
    } catch (const EConvertError& error) {
        inputs.failure = error.Message();
        inputs.failedBox = lastRead;
        inputs.newestStart.reset();
    }
    QRegion damage = canvas.PaintChanges();
    inputs.surface = canvas.Surface().cacheKey();
    last_ = std::move(inputs);
    return {TickResult::Drawn, last_->failure, last_->failedBox, std::move(damage)};
}

bool RedrawCycle::OnlyNewestMoved(const TCanvas& canvas, const TObjectTable& table, const QString& scaleText,
                                  const QString& widthText) const
{
    const Inputs& last = *last_;
    const std::int32_t newest = table.ObjectCount;
    if (last.failure || !last.newestStart || !canvas.Recorded().IsEmpty() || newest < 1 || newest > MaxObjects
        || last.surface != canvas.Surface().cacheKey() || last.penWidth != canvas.Pen.Width
        || last.table.ObjectCount != newest || last.table.ObjectColor != table.ObjectColor
        || last.table.BackColor != table.BackColor
        || last.textColour != ColorToRGB(canvas.Font.Color, canvas.SystemPalette) || last.scaleText != scaleText
        || last.widthText != widthText)
        return false;
    return last.table.PosX.SameUpTo(table.PosX, newest - 1) && last.table.PosY.SameUpTo(table.PosY, newest - 1);
}
