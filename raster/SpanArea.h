// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "PaintRecord.h"

#include <algorithm>
#include <cstdlib>

// Roughly how many pixels of a surface of that size the record fills as
// spans of a row, which is what hiding saves and what decides how a list
// is painted (see Rasteriser): for a rectangle, its box on the surface; for
// a wide line, its length times its width, up to the surface, wherever it
// lies; for a thin line or a text, 0.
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
    if (record.Kind != PaintKind::Rectangle)
        return 0;
    const PaintRecord::Reach box = record.SpanReach();
    const auto extent = [](Coordinate first, Coordinate last, int size) {
        return std::max<Coordinate>(
            std::clamp<Coordinate>(last, -1, size - 1) - std::clamp<Coordinate>(first, 0, size) + 1, 0);
    };
    return double(extent(box.Left, box.Right, width) * extent(box.Top, box.Bottom, height));
}
