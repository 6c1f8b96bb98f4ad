// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "HashTable.h"
#include "PaintRecord.h"
#include "Painter.h"
#include "ShapeSpans.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Wide lines of one shape, the same width and the same end minus start,
// paint the same spans up to a shift by whole pixels: moving the line moves
// every sample point with it. A symbol drawn a thousand times over the
// surface has a handful of shapes, so each shape that comes again is
// worked out once, on a plane of its own, and then only shifted and
// clipped, row by row.
class LineShapes final {
public:
    // Paints the wide line from its shape's spans; false when its shape is
    // seen for the first time or is too large to keep, and the caller
    // paints it itself.
    template <Painter P>
    bool Paint(const PaintRecord& line, P& painter)
    {
        const Shape shape{line.Second.X - line.First.X, line.Second.Y - line.First.Y, line.PenWidth};
        if (std::abs(shape.DeltaX) > MaxExtent || std::abs(shape.DeltaY) > MaxExtent || shape.Width > MaxExtent
            || std::abs(line.First.X) > MaxShift || std::abs(line.First.Y) > MaxShift)
            return false;
        ShapeSpans* const spans = SpansFor(shape);
        if (spans == nullptr)
            return false;
        const std::int64_t top = line.First.Y + spans->Top;
        const auto count = std::int64_t(spans->Rows.size());
        const std::int64_t first = std::max<std::int64_t>(0, -top);
        const std::int64_t last = std::min<std::int64_t>(count - 1, painter.Height() - 1 - top);
        const std::int64_t startX = line.First.X;
        // Off the surface, above, below or across: nothing to paint.
        if (first > last || startX + spans->Right < 0 || startX + spans->Left > painter.Width() - 1)
            return true;
        painter.FillShape(*spans, startX, top, first, last, line.Colour);
        return true;
    }

    // Forgets every shape that was not painted since the last call, to be
    // called once a list is painted: all symbols share one scale and one
    // pen, so the shapes of this redraw are those of the next, and any
    // other only holds memory, a few megabytes after a very wide pen.
    void ForgetUnused();

private:
    struct Shape {
        std::int64_t DeltaX;
        std::int64_t DeltaY;
        std::int64_t Width;
        friend bool operator==(const Shape&, const Shape&) = default;
    };
    struct ShapeHash {
        std::size_t operator()(const Shape& shape) const
        {
            return HashMix()
                .Add(std::uint64_t(shape.DeltaX))
                .Add(std::uint64_t(shape.DeltaY))
                .Add(std::uint64_t(shape.Width))
                .Value();
        }
    };
    struct Entry {
        bool Seen = false;
        bool WorkedOut = false;
        // The last list that painted it.
        std::uint64_t PaintedIn = 0;
        ShapeSpans Spans;
    };
    // The shape's spans, worked out the second time it comes: a shape that
    // comes once is not worth it. Null the first time.
    ShapeSpans* SpansFor(const Shape& shape);
    static ShapeSpans WorkOut(const Shape& shape);

    // Lines up to this long and wide are kept; beyond, few come again.
    static constexpr std::int64_t MaxExtent = 2048;
    // Forgets every shape once this many are known, so that at most a few
    // megabytes are kept.
    static constexpr std::size_t MaxShapes = 64;
    // Start points this far out are not shifted, so that no sum overflows.
    static constexpr std::int64_t MaxShift = std::int64_t(1) << 40;

    HashTable<Shape, Entry, ShapeHash> shapes_;
    // The shapes painted in this list, which counts from 1.
    std::size_t painted_ = 0;
    std::uint64_t list_ = 1;
};
