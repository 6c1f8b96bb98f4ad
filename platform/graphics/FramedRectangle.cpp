// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "FramedRectangle.h"

#include "CoverMask.h"
#include "PixelSurface.h"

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

template <typename Painter>
void FramedRectangle::FillClipped(Painter& painter, int row, Interval columns, std::uint32_t colour)
{
    const Interval visible = columns.Clipped(painter.Width());
    if (!visible.IsEmpty())
        painter.FillSpan(row, int(visible.First), int(visible.Last), colour);
}

template <typename Painter>
void FramedRectangle::Paint(Painter& painter, std::uint32_t penColour, std::uint32_t brushColour) const
{
    if (!hasArea_ || painter.IsEmpty())
        return;
    const Interval rows = outerRows_.Clipped(painter.Height());
    if (rows.IsEmpty() || outerColumns_.Clipped(painter.Width()).IsEmpty())
        return;
    const bool hasInside = !innerColumns_.IsEmpty() && !innerRows_.IsEmpty();
    for (auto row = int(rows.First); row <= int(rows.Last); ++row) {
        if (!hasInside || !innerRows_.Contains(row) || penColour == brushColour) {
            const std::uint32_t colour
                = hasInside && innerRows_.Contains(row) ? brushColour : penColour;
            FillClipped(painter, row, outerColumns_, colour);
            continue;
        }
        FillClipped(painter, row, {outerColumns_.First, innerColumns_.First - 1}, penColour);
        FillClipped(painter, row, innerColumns_, brushColour);
        FillClipped(painter, row, {innerColumns_.Last + 1, outerColumns_.Last}, penColour);
    }
}

template void FramedRectangle::Paint<const PixelSurface>(const PixelSurface&, std::uint32_t,
                                                         std::uint32_t) const;
template void FramedRectangle::Paint<CoverMask>(CoverMask&, std::uint32_t, std::uint32_t) const;
