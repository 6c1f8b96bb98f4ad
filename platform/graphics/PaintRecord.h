// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "CanvasPoint.h"
#include "DeviceScale.h"
#include "TextMask.h"

#include <cstddef>
#include <cstdint>

class CoverMask;

enum class PaintKind : std::uint8_t { ThinLine, WideLine, Rectangle, Text };

// One primitive with everything it paints fixed: where, in which colours,
// with which pen. Every primitive paints opaque colours that do not depend
// on what is under it, so it can be painted later than it was drawn, as
// long as the order among primitives is kept.
struct PaintRecord {
    PaintRecord() = default;
    // Every field, so that a record can be built in place.
    PaintRecord(PaintKind kind, std::int64_t penWidth, std::uint32_t colour, std::uint32_t fill,
                CanvasPoint first, CanvasPoint second, DeviceScale scale,
                const TextMask* text)
        : PenWidth(penWidth)
        , First(first)
        , Second(second)
        , Text(text)
        , Colour(colour)
        , Fill(fill)
        , Scale(scale)
        , Kind(kind)
    {
    }

    // Largest first, so that a record takes 64 bytes: a redraw writes and
    // reads thousands of them.
    // The pen width that decides the shape: 1 for a thin line and a text;
    // a wide line's in device pixels, a rectangle's in logical ones.
    std::int64_t PenWidth = 1;
    // A line's start, a rectangle's top-left corner, a text's position:
    // device pixels, but a rectangle's corners are logical ones.
    CanvasPoint First;
    // A line's end, a rectangle's bottom-right corner.
    CanvasPoint Second;
    // Kept alive by the canvas's text cache until the record is painted.
    const TextMask* Text = nullptr;
    // The pen colour, or the glyphs' colour of a text.
    std::uint32_t Colour = 0;
    // The brush colour: a rectangle's inside, a text's cell.
    std::uint32_t Fill = 0;
    // The canvas's, for a rectangle.
    DeviceScale Scale;
    PaintKind Kind = PaintKind::ThinLine;

    // Painter is PixelSurface or CoverMask.
    template <typename Painter>
    void Paint(Painter& painter) const;

    // Roughly how many pixels of a surface of that size the primitive fills
    // as spans of a row, which is what hiding saves: for a rectangle, its
    // box on the surface; for a wide line, its length times its width, up
    // to the surface, wherever it lies; for a thin line or a text, 0.
    double SpanArea(int width, int height) const;

    // Whether the mask has painted everything that a wide line or a
    // rectangle could paint, judged by its box: setting up a wide line
    // costs more than looking at the box.
    bool HiddenBy(const CoverMask& mask) const;

    // Whether the two paint exactly the same pixels, in whatever colours.
    bool SameShape(const PaintRecord& other) const;
    std::size_t ShapeHash() const;
};
