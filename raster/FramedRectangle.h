// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "CanvasPoint.h"
#include "DeviceScale.h"
#include "FrameSides.h"
#include "Painter.h"

#include <algorithm>
#include <cstdint>

struct PaintRecord;

// A rectangle's outline and fill. The outline is a frame as wide as the pen
// on every side, with square corners: of its w columns at the left edge,
// ceil(w/2) lie inside the rectangle, starting at x1, and floor(w/2)
// outside it, and the same holds at the other edges, whose innermost pixels
// are column x2 − 1 and row y2 − 1. So a one-pixel outline runs along
// columns x1 and x2 − 1 and rows y1 and y2 − 1, and any wider one is
// centred on the thin one (odd widths) or on the rectangle's boundary (even
// widths), like a line of that width along the edge. The brush fills what
// the frame leaves inside. A rectangle with no area draws nothing. With a
// device scale, each of these logical pixels is its block of device pixels.
//
// FromLogical is the one place that turns that rule into device pixels:
// the outer box, every pixel of which the rectangle paints, and the width
// of each side of the frame, which leaves the inner box to the brush. At a
// whole device scale the four widths are equal; at a fractional one a
// logical pixel's block is one device pixel wider in some places than in
// others, so the sides may differ, by one at most. Everything else, the
// records, their bounds and the peers that paint them another way, works
// from those two boxes.
class FramedRectangle final {
public:
    // Inclusive device pixels; empty when Left > Right or Top > Bottom.
    struct Box {
        Coordinate Left;
        Coordinate Top;
        Coordinate Right;
        Coordinate Bottom;

        bool IsEmpty() const { return Left > Right || Top > Bottom; }
    };

    // Logical corners in order (x1 <= x2, y1 <= y2) and within the clamp;
    // a pen width below 1 draws as 1.
    static FramedRectangle FromLogical(Coordinate x1, Coordinate y1, Coordinate x2, Coordinate y2, int penWidth,
                                       DeviceScale scale);
    // A rectangle record's shape.
    static FramedRectangle OfRecord(const PaintRecord& record);
    // The outer box's corners and the frame's sides, in device pixels.
    FramedRectangle(CanvasPoint outerTopLeft, CanvasPoint outerBottomRight, FrameSides frame);

    CanvasPoint OuterTopLeft() const { return {outerColumns_.First, outerRows_.First}; }
    CanvasPoint OuterBottomRight() const { return {outerColumns_.Last, outerRows_.Last}; }
    FrameSides Frame() const { return frame_; }
    Box Outer() const { return {outerColumns_.First, outerRows_.First, outerColumns_.Last, outerRows_.Last}; }
    Box Inner() const { return {innerColumns_.First, innerRows_.First, innerColumns_.Last, innerRows_.Last}; }

    template <Painter P>
    void Paint(P& painter, std::uint32_t penColour, std::uint32_t brushColour) const;

private:
    // Columns or rows [first, last], possibly empty or off the surface.
    struct Interval {
        Coordinate First;
        Coordinate Last;

        // Inline: a rectangle asks for it at every row it paints.
        Interval Clipped(Coordinate size) const
        {
            return {std::max<Coordinate>(First, 0), std::min<Coordinate>(Last, size - 1)};
        }
        bool IsEmpty() const { return First > Last; }
        bool Contains(Coordinate value) const { return value >= First && value <= Last; }
    };
    template <Painter P>
    static void FillClipped(P& painter, int row, Interval columns, std::uint32_t colour);

    // In device pixels.
    Interval outerColumns_;
    Interval outerRows_;
    Interval innerColumns_;
    Interval innerRows_;
    FrameSides frame_;
};

template <Painter P>
void FramedRectangle::FillClipped(P& painter, int row, Interval columns, std::uint32_t colour)
{
    const Interval visible = columns.Clipped(painter.Width());
    if (!visible.IsEmpty())
        painter.FillSpan(row, int(visible.First), int(visible.Last), colour);
}

template <Painter P>
void FramedRectangle::Paint(P& painter, std::uint32_t penColour, std::uint32_t brushColour) const
{
    if (outerColumns_.IsEmpty() || outerRows_.IsEmpty() || painter.IsEmpty())
        return;
    const Interval rows = outerRows_.Clipped(painter.Height());
    if (rows.IsEmpty() || outerColumns_.Clipped(painter.Width()).IsEmpty())
        return;
    const bool hasInside = !innerColumns_.IsEmpty() && !innerRows_.IsEmpty();
    for (auto row = int(rows.First); row <= int(rows.Last); ++row) {
        if (!hasInside || !innerRows_.Contains(row) || penColour == brushColour) {
            const std::uint32_t colour = hasInside && innerRows_.Contains(row) ? brushColour : penColour;
            FillClipped(painter, row, outerColumns_, colour);
            continue;
        }
        FillClipped(painter, row, {outerColumns_.First, innerColumns_.First - 1}, penColour);
        FillClipped(painter, row, innerColumns_, brushColour);
        FillClipped(painter, row, {innerColumns_.Last + 1, outerColumns_.Last}, penColour);
    }
}
