// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "CanvasPoint.h"
#include "PixelBox.h"
#include "WideInteger.h"

#include <cstdint>
#include <vector>

// A line of width w >= 2 with round ends. Pixel (px, py) is painted exactly
// when the point (px + c, py + c) lies within w/2 of the segment, end points
// included, with c = 0 for an odd w and c = 1/2 for an even one. So a flat
// line paints exactly w rows: an odd width is centred on the line's own
// pixel row, an even one on the boundary above it, and the round ends reach
// w/2 past both end points. A zero-length line is a round dot.
//
// The test is evaluated exactly. In doubled coordinates every value is an
// integer and the half-width is w. Each row meets the capsule in one
// interval, which is the hull of the row's intervals through the two end
// discs and through the band between them; the band's interval ends are
// quotients that change by a fixed amount from row to row and are stepped
// without division. So the cost is one span per visible row, whatever the
// width, and any coordinates up to ±2^60 are exact.
class WideLine final {
public:
    // Any width from 2 up to 2^34.
    WideLine(CanvasPoint start, CanvasPoint end, std::int64_t width);

    // Painter is PixelSurface or CoverMask.
    template <typename Painter>
    void Paint(Painter& painter, std::uint32_t colour) const;
    // The part of the capsule's bounding box on a surface of that size: it
    // holds every pixel the line paints, and is empty when the line misses
    // the surface.
    PixelBox Bounds(int width, int height) const;

    struct RowSpan {
        int First;
        int Last; // below First on a row that the line crosses between samples
    };
    // The span of each row from Bounds(width, height).Top on, as Paint
    // paints them, for a line and a surface small enough for 64-bit steps.
    std::vector<RowSpan> Spans(int width, int height) const;

private:
    // Calls paintSpan(row, first, last) for each row's span on the surface.
    // Rows for which rowHidden(row) holds are left out.
    template <typename Int, typename SpanSink, typename RowHidden>
    void ForEachSpanIn(int width, int firstRow, int lastRow, SpanSink& paintSpan, RowHidden rowHidden) const;
    bool FitsSixtyFourBits(int width, int height) const;

    // Doubled coordinates, ordered so that dx_ is not negative.
    std::int64_t ax_;
    std::int64_t ay_;
    std::int64_t bx_;
    std::int64_t by_;
    std::int64_t dx_;
    std::int64_t dy_;
    std::int64_t radius_;       // the width: the half-width, doubled
    std::int64_t sampleOffset_; // 2c
    Int128 lengthSquared_;
    // floor(radius × length): the band holds the points whose integer cross
    // product with the direction is at most this in magnitude.
    Int128 bandHalfWidth_;
};
