// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "CoverMask.h"
#include "PaintRecord.h"
#include "PixelSurface.h"
#include "WideLine.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Wide lines of one shape, the same width and the same end minus start,
// paint the same spans up to a shift by whole pixels: moving the line moves
// every sample point with it. A symbol drawn a thousand times over the
// surface has a handful of shapes, so each shape that comes again is
// worked out once, on a plane of its own, and then only shifted and
// clipped, row by row.
class LineShapes final {
public:
    // Paints the wide line from its shape's spans, onto the surface or
    // through the mask (Painter is PixelSurface or CoverMask); false when
    // it is seen for the first time or is too large to keep, and the
    // caller paints it itself.
    template <typename Painter>
    bool Paint(const PaintRecord& line, Painter& painter);

    // Forgets every shape that was not painted since the last call, to be
    // called once a redraw is painted: all symbols share one scale and one
    // pen, so the shapes of this redraw are those of the next, and any
    // other only holds memory, a few megabytes after a very wide pen.
    void ForgetUnused();
    // How many shapes are known, seen once or worked out.
    std::size_t Known() const { return used_; }

private:
    struct Shape {
        std::int64_t DeltaX;
        std::int64_t DeltaY;
        std::int64_t Width;
        friend bool operator==(const Shape&, const Shape&) = default;
    };
    struct Spans {
        bool Seen = false;
        bool WorkedOut = false;
        // The first row's offset from the start point's row.
        std::int64_t Top = 0;
        // Columns relative to the start point's column.
        std::vector<WideLine::RowSpan> Rows;
        // The columns that hold every row's span, relative as well.
        int Left = 0;
        int Right = -1;
        // Each row's span as an offset from the start pixel on a surface
        // of this stride, and its length: the fewest steps a row takes
        // where no span needs clipping, which is most of what is painted.
        qsizetype Stride = 0;
        std::vector<PixelRun::Stretch> Stretches;
        // Consecutive rows whose stretches are of one class.
        struct Segment {
            std::int64_t First;
            std::int64_t Last;
            PixelRun::StretchClass Class;
        };
        std::vector<Segment> Segments;
    };
    static Spans WorkOut(const Shape& shape);
    static void Lay(Spans& spans, qsizetype stride);

    // Lines up to this long and wide are kept; beyond, few come again.
    static constexpr std::int64_t MaxExtent = 2048;
    // Forgets every shape once this many are known, so that at most a few
    // megabytes are kept.
    static constexpr std::size_t MaxShapes = 64;
    // Start points this far out are not shifted, so that no sum overflows.
    static constexpr std::int64_t MaxShift = std::int64_t(1) << 40;

    // An open-addressed table, twice as large as the shapes it keeps: a
    // look-up is a multiplication and a comparison or two, where a general
    // map divides.
    struct Slot {
        bool Used = false;
        Shape Key{};
        // The last redraw that painted it.
        std::uint64_t PaintedIn = 0;
        Spans Value;
    };
    static constexpr int SlotBits = 7;
    static_assert((std::size_t(1) << SlotBits) >= 2 * MaxShapes);
    Spans& Find(const Shape& shape);
    std::vector<Slot> slots_;
    std::size_t used_ = 0;
    // The shapes painted in this redraw, which counts from 1.
    std::size_t painted_ = 0;
    std::uint64_t redraw_ = 1;
};
