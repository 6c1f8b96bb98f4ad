// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "RedrawCycle.h"

#include "Redraw.h"
#include "SysUtils.h"

bool RedrawCycle::Inputs::SameTickAs(const Inputs& other) const
{
    if (canvas != other.canvas || pixels != other.pixels || penWidth != other.penWidth
        || textColour != other.textColour || table.ObjectCount != other.table.ObjectCount
        || table.ObjectColor != other.table.ObjectColor || table.BackColor != other.table.BackColor)
        return false;
    // With no symbol the boxes and slots are never read.
    if (table.ObjectCount <= 0)
        return true;
    return scaleText == other.scaleText && widthText == other.widthText
        && table.PosX.SameUpTo(other.table.PosX, table.ObjectCount)
        && table.PosY.SameUpTo(other.table.PosY, table.ObjectCount);
}

TickResult RedrawCycle::Tick(TCanvas& canvas, const TObjectTable& table, const QString& scaleText,
                             const QString& widthText)
{
    Inputs inputs;
    inputs.canvas = &canvas;
    inputs.pixels = canvas.Surface().constBits();
    inputs.table = table;
    inputs.scaleText = scaleText;
    inputs.widthText = widthText;
    inputs.penWidth = canvas.Pen.Width;
    inputs.textColour = ColorToRGB(canvas.Font.Color);

    if (last_ && last_->SameTickAs(inputs)) {
        if (last_->failure)
            throw EConvertError(*last_->failure);
        return TickResult::Unchanged;
    }

    // Until this tick has run to its end, its result is unknown.
    last_.reset();
    try {
        Redraw(canvas, table, [&] { return scaleText; }, [&] { return widthText; });
    } catch (const EConvertError& error) {
        inputs.failure = error.Message();
        last_ = std::move(inputs);
        throw;
    }
    last_ = std::move(inputs);
    return TickResult::Drawn;
}
