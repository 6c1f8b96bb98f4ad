// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "FramedRectangle.h"

#include "PaintRecord.h"

#include <algorithm>
#include <cassert>

FrameSides FrameSides::FromThinnest(Coordinate thinnest, std::uint8_t widerSides)
{
    const auto side = [&](int bit) { return thinnest + ((widerSides >> bit) & 1); };
    return {side(0), side(1), side(2), side(3)};
}

Coordinate FrameSides::Thinnest() const
{
    return std::min({Left, Top, Right, Bottom});
}

std::uint8_t FrameSides::WiderSides() const
{
    const Coordinate thinnest = Thinnest();
    const auto bit = [&](Coordinate side, int at) {
        assert(side - thinnest <= 1);
        return std::uint8_t((side - thinnest) << at);
    };
    return bit(Left, 0) | bit(Top, 1) | bit(Right, 2) | bit(Bottom, 3);
}

FramedRectangle FramedRectangle::OfRecord(const PaintRecord& record)
{
    assert(record.Kind == PaintKind::Rectangle);
    return FramedRectangle(record.First, record.Second, FrameSides::FromThinnest(record.PenWidth, record.WiderSides));
}

FramedRectangle FramedRectangle::FromLogical(Coordinate x1, Coordinate y1, Coordinate x2, Coordinate y2, int penWidth,
                                             DeviceScale scale)
{
    if (x1 == x2 || y1 == y2)
        return FramedRectangle({0, 0}, {-1, -1}, FrameSides::Uniform(1));
    const Coordinate width = std::max(penWidth, 1);
    const Coordinate outward = width / 2;
    const Coordinate inward = width - outward;
    const CanvasPoint topLeft{scale.FirstDevicePixel(x1 - outward), scale.FirstDevicePixel(y1 - outward)};
    const CanvasPoint bottomRight{scale.LastDevicePixel(x2 - 1 + outward), scale.LastDevicePixel(y2 - 1 + outward)};
    const FrameSides frame{
        scale.FirstDevicePixel(x1 + inward) - topLeft.X, scale.FirstDevicePixel(y1 + inward) - topLeft.Y,
        bottomRight.X - scale.LastDevicePixel(x2 - 1 - inward), bottomRight.Y - scale.LastDevicePixel(y2 - 1 - inward)};
    return FramedRectangle(topLeft, bottomRight, frame);
}

FramedRectangle::FramedRectangle(CanvasPoint outerTopLeft, CanvasPoint outerBottomRight, FrameSides frame)
    : outerColumns_{outerTopLeft.X, outerBottomRight.X}
    , outerRows_{outerTopLeft.Y, outerBottomRight.Y}
    , innerColumns_{outerTopLeft.X + frame.Left, outerBottomRight.X - frame.Right}
    , innerRows_{outerTopLeft.Y + frame.Top, outerBottomRight.Y - frame.Bottom}
    , frame_(frame)
{
    assert(frame.Thinnest() >= 1);
}
