// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "FramedRectangle.h"

#include <algorithm>

FramedRectangle::Interval FramedRectangle::Interval::Clipped(Coordinate size) const
{
    return {std::max<Coordinate>(First, 0), std::min<Coordinate>(Last, size - 1)};
}

FramedRectangle::FramedRectangle(Coordinate x1, Coordinate y1, Coordinate x2, Coordinate y2,
                                 int penWidth, DeviceScale scale)
    : hasArea_(x1 != x2 && y1 != y2)
{
    const Coordinate width = std::max(penWidth, 1);
    const Coordinate outward = width / 2;
    const Coordinate inward = width - outward;
    const auto inDevicePixels = [scale](Coordinate first, Coordinate last) {
        return Interval{scale.FirstDevicePixel(first), scale.LastDevicePixel(last)};
    };
    outerColumns_ = inDevicePixels(x1 - outward, x2 - 1 + outward);
    outerRows_ = inDevicePixels(y1 - outward, y2 - 1 + outward);
    innerColumns_ = inDevicePixels(x1 + inward, x2 - 1 - inward);
    innerRows_ = inDevicePixels(y1 + inward, y2 - 1 - inward);
}
