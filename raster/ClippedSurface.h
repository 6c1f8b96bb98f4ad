// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "Painter.h"
#include "PixelBox.h"
#include "PixelSurface.h"
#include "ShapeSpans.h"

#include <algorithm>
#include <cstdint>

// The Painter that paints onto a PixelSurface only the pixels inside one
// box of it and leaves every other pixel alone. The rasterisers still see
// the whole surface, so a primitive painted through it sets, inside the
// box, exactly the pixels it sets when painted onto the surface itself.
// Spans outside the box are hidden, so that a wide line skips their rows.
class ClippedSurface final {
public:
    ClippedSurface(const PixelSurface& surface, PixelBox box)
        : surface_(surface)
        , box_(box)
    {
    }

    bool IsEmpty() const { return surface_.IsEmpty() || box_.IsEmpty(); }
    int Width() const { return surface_.Width(); }
    int Height() const { return surface_.Height(); }
    bool Hides(int y, int first, int last) const
    {
        return y < box_.Top || y > box_.Bottom || last < box_.Left || first > box_.Right;
    }

    void FillSpan(int y, int first, int last, std::uint32_t colour) const
    {
        if (y < box_.Top || y > box_.Bottom)
            return;
        first = std::max(first, box_.Left);
        last = std::min(last, box_.Right);
        if (first <= last)
            surface_.FillSpan(y, first, last, colour);
    }
    void SelectSpan(int y, int first, int last, const std::uint32_t* glyph, std::uint32_t set,
                    std::uint32_t clear) const
    {
        if (y < box_.Top || y > box_.Bottom)
            return;
        const int from = std::max(first, box_.Left);
        const int to = std::min(last, box_.Right);
        if (from <= to)
            surface_.SelectSpan(y, from, to, glyph + (from - first), set, clear);
    }
    void SetPixel(int x, int y, std::uint32_t colour) const
    {
        if (Inside(x, y))
            surface_.SetPixel(x, y, colour);
    }
    // Only the steps whose major coordinate lies across the box are walked.
    void Walk(const LineWalk& walk, std::uint32_t colour) const;
    void FillShape(ShapeSpans& spans, std::int64_t startX, std::int64_t top, std::int64_t first, std::int64_t last,
                   std::uint32_t colour) const
    {
        first = std::max(first, box_.Top - top);
        last = std::min(last, box_.Bottom - top);
        spans.ForEachClippedRow(startX, top, first, last, Width(),
                                [&](int row, int left, int right) { FillSpan(row, left, right, colour); });
    }

private:
    bool Inside(int x, int y) const { return x >= box_.Left && x <= box_.Right && y >= box_.Top && y <= box_.Bottom; }

    const PixelSurface& surface_;
    PixelBox box_;
};

static_assert(Painter<const ClippedSurface>);
