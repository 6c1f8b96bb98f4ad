// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "RedrawCycle.h"

bool RedrawCycle::SameAsLastTick(const TCanvas& canvas, const TObjectTable& table,
                                 const QString& scaleText, const QString& widthText) const
{
    // Compared in place: an idle tick copies nothing.
    const Inputs& last = *last_;
    if (last.surface != canvas.Surface().cacheKey() || last.penWidth != canvas.Pen.Width
        || last.table.ObjectCount != table.ObjectCount || last.table.ObjectColor != table.ObjectColor
        || last.table.BackColor != table.BackColor
        || last.textColour != ColorToRGB(canvas.Font.Color, canvas.SystemPalette))
        return false;
    // With no symbol the boxes and slots are never read.
    if (table.ObjectCount <= 0)
        return true;
    return last.scaleText == scaleText && last.widthText == widthText
        && last.table.PosX.SameUpTo(table.PosX, table.ObjectCount)
        && last.table.PosY.SameUpTo(table.PosY, table.ObjectCount);
}
