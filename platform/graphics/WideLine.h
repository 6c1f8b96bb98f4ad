// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "PixelBox.h"
#include "PixelSurface.h"
#include "TCanvas.h"
#include "WideInteger.h"

#include <cstdint>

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
    WideLine(CanvasPoint start, CanvasPoint end, int width);

    void Paint(const PixelSurface& surface, std::uint32_t colour) const;
    // Whether the line paints every pixel of the surface. The painted set
    // is the capsule's sample points, and the capsule is convex, so it is
    // enough that the top and bottom rows are painted whole.
    bool Covers(const PixelSurface& surface) const;
    // The part of the capsule's bounding box on the surface: it holds every
    // pixel the line paints, and is empty when the line misses the surface.
    PixelBox Bounds(const PixelSurface& surface) const;

private:
    // Calls paintSpan(row, first, last) for each row's span on the surface.
    template <typename SpanSink>
    void ForEachSpan(const PixelSurface& surface, int firstRow, int lastRow, SpanSink paintSpan) const;
    template <typename Int, typename SpanSink>
    void ForEachSpanIn(const PixelSurface& surface, int firstRow, int lastRow, SpanSink& paintSpan) const;
    bool FitsSixtyFourBits(const PixelSurface& surface) const;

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
