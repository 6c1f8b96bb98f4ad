// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "PaintRecord.h"

#include <algorithm>
#include <cstdlib>
#include <span>

// SpanArea of a rectangle record.
double RectangleSpanArea(const PaintRecord& record, int width, int height);

// Roughly how many pixels of a surface of that size the record fills as
// spans of a row, which is what hiding saves and what decides how a list
// is painted (see Rasteriser): for a rectangle, its box on the surface; for
// a wide line, its length times its width, up to the surface, wherever it
// lies; for a thin line or a text, 0. Inline, but for a rectangle's, which
// stays out of line so that a redraw that records thousands of lines sums
// them without a call.
inline double SpanArea(const PaintRecord& record, int width, int height)
{
    if (record.Kind == PaintKind::WideLine) {
        // Every wide line of a redraw is weighed, so this takes the least
        // work. In doubles, as the ends may be 2^61 apart.
        const Coordinate length
            = std::max(std::abs(record.Second.X - record.First.X), std::abs(record.Second.Y - record.First.Y));
        return std::min(double(width) * double(height),
                        (double(length) + double(record.PenWidth)) * (double(record.PenWidth) + 1.0));
    }
    return record.Kind == PaintKind::Rectangle ? RectangleSpanArea(record, width, height) : 0;
}

// The records' span areas added up on a surface of that size, worked out
// when they are painted, as a list knows no surface; once the sum passes
// `enough`, the rest are left out, as no decision looks further.
double SpanArea(std::span<const PaintRecord> records, int width, int height, double enough);
