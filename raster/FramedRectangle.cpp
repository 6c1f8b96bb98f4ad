// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "FramedRectangle.h"

#include <algorithm>
#include <cassert>

FramedRectangle::Interval FramedRectangle::Interval::Clipped(Coordinate size) const
{
    return {std::max<Coordinate>(First, 0), std::min<Coordinate>(Last, size - 1)};
}

FramedRectangle FramedRectangle::FromLogical(Coordinate x1, Coordinate y1, Coordinate x2, Coordinate y2,
                                             int penWidth, DeviceScale scale)
{
    if (x1 == x2 || y1 == y2)
        return FramedRectangle({0, 0}, {-1, -1}, 1);
    const Coordinate width = std::max(penWidth, 1);
    const Coordinate outward = width / 2;
    const Coordinate inward = width - outward;
    const CanvasPoint topLeft{scale.FirstDevicePixel(x1 - outward), scale.FirstDevicePixel(y1 - outward)};
    const CanvasPoint bottomRight{scale.LastDevicePixel(x2 - 1 + outward), scale.LastDevicePixel(y2 - 1 + outward)};
    const Coordinate frame = scale.FirstDevicePixel(x1 + inward) - topLeft.X;
    // A logical pixel spans as many device pixels wherever it lies, so the
    // frame is as wide on every side.
    assert(scale.FirstDevicePixel(y1 + inward) - topLeft.Y == frame);
    assert(bottomRight.X - scale.LastDevicePixel(x2 - 1 - inward) == frame);
    assert(bottomRight.Y - scale.LastDevicePixel(y2 - 1 - inward) == frame);
    return FramedRectangle(topLeft, bottomRight, frame);
}

FramedRectangle::FramedRectangle(CanvasPoint outerTopLeft, CanvasPoint outerBottomRight, Coordinate frame)
    : outerColumns_{outerTopLeft.X, outerBottomRight.X}
    , outerRows_{outerTopLeft.Y, outerBottomRight.Y}
    , innerColumns_{outerTopLeft.X + frame, outerBottomRight.X - frame}
    , innerRows_{outerTopLeft.Y + frame, outerBottomRight.Y - frame}
    , frame_(frame)
{
    assert(frame >= 1);
}
