// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "FramedRectangle.h"
#include "PaintRecord.h"
#include "Painter.h"
#include "TextMask.h"
#include "ThinLine.h"
#include "WideLine.h"

// How a record paints through a painter: the one switch over its kinds,
// inlined into the rasteriser's loops, which paint thousands of records a
// redraw, and behind PaintRecord::Paint.
template <Painter P>
void PaintThrough(const PaintRecord& record, P& painter)
{
    switch (record.Kind) {
    case PaintKind::ThinLine: ThinLine(record.First, record.Second).Paint(painter, record.Colour); return;
    case PaintKind::WideLine:
        WideLine(record.First, record.Second, record.PenWidth).Paint(painter, record.Colour);
        return;
    case PaintKind::Rectangle: FramedRectangle::OfRecord(record).Paint(painter, record.Colour, record.Fill); return;
    case PaintKind::Text:
        record.Mask->Paint(painter, record.First.X, record.First.Y, record.Colour, record.Fill);
        return;
    }
}
