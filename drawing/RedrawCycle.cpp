// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "RedrawCycle.h"

#include "Redraw.h"
#include "SysUtils.h"

bool RedrawCycle::SameAsLastTick(const TCanvas& canvas, const TObjectTable& table,
                                 const QString& scaleText, const QString& widthText) const
{
    // Compared in place: an idle tick copies nothing.
    const Inputs& last = *last_;
    if (last.canvas != &canvas || last.pixels != canvas.Surface().constBits()
        || last.penWidth != canvas.Pen.Width || last.table.ObjectCount != table.ObjectCount
        || last.table.ObjectColor != table.ObjectColor || last.table.BackColor != table.BackColor
        || last.textColour != ColorToRGB(canvas.Font.Color, canvas.SystemPalette))
        return false;
    // With no symbol the boxes and slots are never read.
    if (table.ObjectCount <= 0)
        return true;
    return last.scaleText == scaleText && last.widthText == widthText
        && last.table.PosX.SameUpTo(table.PosX, table.ObjectCount)
        && last.table.PosY.SameUpTo(table.PosY, table.ObjectCount);
}

TickOutcome RedrawCycle::Tick(TCanvas& canvas, const TObjectTable& table, const QString& scaleText,
                              const QString& widthText)
{
    if (policy_ == RedrawPolicy::WhenChanged && last_
        && SameAsLastTick(canvas, table, scaleText, widthText))
        return {TickResult::Unchanged, last_->failure, last_->failedBox};

    Inputs inputs{&canvas,    canvas.Surface().constBits(), table, scaleText,
                  widthText, canvas.Pen.Width,             ColorToRGB(canvas.Font.Color, canvas.SystemPalette), {}};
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
                return scaleText;
            },
            [&] {
                lastRead = FailedBox::Width;
                return widthText;
            });
    } catch (const EConvertError& error) {
        inputs.failure = error.Message();
        inputs.failedBox = lastRead;
    }
    last_ = std::move(inputs);
    return {TickResult::Drawn, last_->failure, last_->failedBox};
}
