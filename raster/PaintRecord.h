// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "CanvasPoint.h"
#include "FrameSides.h"
#include "PixelBox.h"

#include <algorithm>
#include <cstdint>

class ClippedSurface;
class CoverMask;
class PixelSurface;
class TextMask;

enum class PaintKind : std::uint8_t { ThinLine, WideLine, Rectangle, Text };

// One primitive of a display list with everything it paints fixed: where,
// in which colours, with which pen. Every primitive paints opaque colours
// that do not depend on what is under it, so it can be painted later than
// it was drawn, as long as the order among primitives is kept, and two
// records that compare equal paint the same pixels in the same colours.
// Made by the named factories; the fields are read by the rasteriser.
struct PaintRecord {
    // The ThinLine from start to end, in device pixels.
    static PaintRecord ThinLine(CanvasPoint start, CanvasPoint end, std::uint32_t colour);
    // The WideLine of that width from start to end, in device pixels.
    static PaintRecord WideLine(CanvasPoint start, CanvasPoint end, std::int64_t width, std::uint32_t colour);
    // The FramedRectangle of that outer box and frame, in device pixels
    // (see FramedRectangle::FromLogical).
    static PaintRecord Rectangle(CanvasPoint outerTopLeft, CanvasPoint outerBottomRight, FrameSides frame,
                                 std::uint32_t penColour, std::uint32_t brushColour);
    // The same with a frame as wide on every side.
    static PaintRecord Rectangle(CanvasPoint outerTopLeft, CanvasPoint outerBottomRight, Coordinate frame,
                                 std::uint32_t penColour, std::uint32_t brushColour)
    {
        return Rectangle(outerTopLeft, outerBottomRight, FrameSides::Uniform(frame), penColour, brushColour);
    }
    // The text's cell with its top-left at device pixel `at`. The mask must
    // outlive the record: a display list keeps it with its owner (see
    // DisplayList::Add).
    static PaintRecord Text(CanvasPoint at, const TextMask* mask, std::uint32_t textColour, std::uint32_t cellColour);

    // Largest first, so that a record takes 64 bytes: a redraw writes and
    // reads thousands of them.
    // Everything is in device pixels.
    // The pen width that decides the shape: 1 for a thin line and a text;
    // a wide line's; a rectangle's thinnest side of the frame.
    std::int64_t PenWidth = 1;
    // A line's start, a rectangle's outer top-left pixel, a text's
    // position.
    CanvasPoint First;
    // A line's end, a rectangle's outer bottom-right pixel.
    CanvasPoint Second;
    // A text's rendering; the same address is the same mask.
    const TextMask* Mask = nullptr;
    // The pen colour, or the glyphs' colour of a text.
    std::uint32_t Colour = 0;
    // The brush colour: a rectangle's inside, a text's cell.
    std::uint32_t Fill = 0;
    PaintKind Kind = PaintKind::ThinLine;
    // A rectangle's sides of the frame one wider than PenWidth (see
    // FrameSides::WiderSides); 0 for every other record.
    std::uint8_t WiderSides = 0;

    friend bool operator==(const PaintRecord&, const PaintRecord&) = default;

    // Paints it through the painter (see Painter.h and RecordPainting.h):
    // the same pixels in the same colours through each.
    void Paint(const PixelSurface& painter) const;
    void Paint(CoverMask& painter) const;
    void Paint(const ClippedSurface& painter) const;

    // The part of a surface of that size, in device pixels, outside which
    // it paints nothing; empty when it misses the surface.
    PixelBox Bounds(int width, int height) const;

    // Whether it fills spans of rows, which covering can save: a wide line
    // or a rectangle.
    bool FillsSpans() const { return Kind == PaintKind::WideLine || Kind == PaintKind::Rectangle; }
    // A box of device pixels, not clipped to any surface, that holds every
    // pixel a record that fills spans paints.
    struct Reach {
        Coordinate Left;
        Coordinate Top;
        Coordinate Right;
        Coordinate Bottom;
    };
    Reach SpanReach() const;
};

inline PaintRecord PaintRecord::ThinLine(CanvasPoint start, CanvasPoint end, std::uint32_t colour)
{
    PaintRecord record;
    record.Kind = PaintKind::ThinLine;
    record.First = start;
    record.Second = end;
    record.Colour = colour;
    return record;
}

inline PaintRecord PaintRecord::WideLine(CanvasPoint start, CanvasPoint end, std::int64_t width, std::uint32_t colour)
{
    PaintRecord record;
    record.Kind = PaintKind::WideLine;
    record.PenWidth = width;
    record.First = start;
    record.Second = end;
    record.Colour = colour;
    return record;
}

inline PaintRecord PaintRecord::Rectangle(CanvasPoint outerTopLeft, CanvasPoint outerBottomRight, FrameSides frame,
                                          std::uint32_t penColour, std::uint32_t brushColour)
{
    PaintRecord record;
    record.Kind = PaintKind::Rectangle;
    record.PenWidth = frame.Thinnest();
    record.WiderSides = frame.WiderSides();
    record.First = outerTopLeft;
    record.Second = outerBottomRight;
    record.Colour = penColour;
    record.Fill = brushColour;
    return record;
}

inline PaintRecord PaintRecord::Text(CanvasPoint at, const TextMask* mask, std::uint32_t textColour,
                                     std::uint32_t cellColour)
{
    PaintRecord record;
    record.Kind = PaintKind::Text;
    record.First = at;
    record.Mask = mask;
    record.Colour = textColour;
    record.Fill = cellColour;
    return record;
}
