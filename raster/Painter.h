// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

// Qt's moc reads the headers of what it processes and cannot parse the
// standard library's concepts.
#ifndef Q_MOC_RUN
#include <concepts>
#endif
#include <cstddef>
#include <cstdint>

class ShapeSpans;

// A thin line's walk as the rasteriser has set it up: `Count` pixels from
// (X, Y), each step moving one pixel along the major axis and, whenever the
// error reaches `ErrorWrap`, one along the minor axis as well.
struct LineWalk {
    int X = 0;
    int Y = 0;
    int MajorX = 0;
    int MajorY = 0;
    int MinorX = 0;
    int MinorY = 0;
    std::int64_t Count = 0;
    std::int64_t Error = 0;
    std::int64_t ErrorStep = 0;
    std::int64_t ErrorWrap = 0;
};

// Visits `count` pixels of the walk in the walk's order, from `position`
// with the error `error`: the one stepping rule of every painter. The
// position is whatever the painter steps, coordinates or an index into its
// pixels; it moves by `major` at every step and by `minor` as well where the
// error wraps.
template <typename Position, typename Visit>
void StepWalk(const LineWalk& walk, Position position, Position major, Position minor, std::int64_t error,
              std::int64_t count, Visit&& visit)
{
    for (std::int64_t step = 0; step < count; ++step) {
        visit(position);
        position += major;
        error += walk.ErrorStep;
        if (error >= walk.ErrorWrap) {
            error -= walk.ErrorWrap;
            position += minor;
        }
    }
}

// The same by coordinates, the first pixel at (x, y).
template <typename Visit>
void StepWalk(const LineWalk& walk, int x, int y, std::int64_t error, std::int64_t count, Visit&& visit)
{
    struct Point {
        int X;
        int Y;
        Point& operator+=(Point other)
        {
            X += other.X;
            Y += other.Y;
            return *this;
        }
    };
    StepWalk(walk, Point{x, y}, Point{walk.MajorX, walk.MajorY}, Point{walk.MinorX, walk.MinorY}, error, count,
             [&](Point point) { visit(point.X, point.Y); });
}

// What a rasteriser paints through. Coordinates are device pixels of a
// surface Width() × Height(); every operation is given pixels on it, already
// clipped. A painter decides which of them it really paints:
// - PixelSurface paints every pixel it is given;
// - CoverMask paints only the pixels that nothing has painted since its
//   Reset, so that primitives handed to it from the last to the first leave
//   the colours that painting them in order would leave.
// Hides(y, first, last) may say that a span would paint nothing, so that a
// rasteriser can skip working it out; a painter that cannot tell answers
// false.
// clang-format 14 and 19 lay out a requires-expression differently.
// clang-format off
template <typename P>
concept Painter = requires(P& painter, const P& reader, const LineWalk& walk, ShapeSpans& spans, int y, int first,
                           int last, std::int64_t offset, std::uint32_t colour, const std::uint32_t* glyph) {
    { reader.IsEmpty() } -> std::same_as<bool>;
    { reader.Width() } -> std::same_as<int>;
    { reader.Height() } -> std::same_as<int>;
    { reader.Hides(y, first, last) } -> std::same_as<bool>;
    // Columns first to last of row y.
    painter.FillSpan(y, first, last, colour);
    // Columns first to last of row y take `set` where glyph[column − first]
    // has all bits set and `clear` where it has none.
    painter.SelectSpan(y, first, last, glyph, colour, colour);
    painter.SetPixel(first, y, colour);
    // Every pixel of the walk, which lies on the surface.
    painter.Walk(walk, colour);
    // Rows first to last of the shape, which lie on the surface: the
    // shape's first row is surface row y and its start pixel's column is
    // `offset`; each row's span is clipped across. The painter may lay the
    // spans for itself.
    painter.FillShape(spans, offset, std::int64_t(y), std::int64_t(first), std::int64_t(last), colour);
};
// clang-format on
