// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "PaintRecord.h"

#include "CoverMask.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// A box of device pixels that holds every pixel a wide line or a
// rectangle paints.
struct DeviceBox {
    Coordinate Left;
    Coordinate Top;
    Coordinate Right;
    Coordinate Bottom;
};

DeviceBox SpanBox(const PaintRecord& record)
{
    const Coordinate reach = record.PenWidth / 2 + 1;
    DeviceBox box{std::min(record.First.X, record.Second.X) - reach,
                  std::min(record.First.Y, record.Second.Y) - reach,
                  std::max(record.First.X, record.Second.X) + reach,
                  std::max(record.First.Y, record.Second.Y) + reach};
    if (record.Kind == PaintKind::Rectangle)
        box = {record.Scale.FirstDevicePixel(box.Left), record.Scale.FirstDevicePixel(box.Top),
               record.Scale.LastDevicePixel(box.Right), record.Scale.LastDevicePixel(box.Bottom)};
    return box;
}

} // namespace

PixelBox PaintRecord::Bounds(int width, int height) const
{
    switch (Kind) {
    case PaintKind::ThinLine:
        // Every pixel lies in the box of the two ends, the end itself left
        // out or not.
        return PixelBox::Clipped(std::min(First.X, Second.X), std::min(First.Y, Second.Y),
                                 std::max(First.X, Second.X), std::max(First.Y, Second.Y), width, height);
    case PaintKind::WideLine:
    case PaintKind::Rectangle: {
        const DeviceBox box = SpanBox(*this);
        return PixelBox::Clipped(box.Left, box.Top, box.Right, box.Bottom, width, height);
    }
    case PaintKind::Text: {
        const PixelBox extent = Mask->Extent();
        if (extent.IsEmpty())
            return {};
        return PixelBox::Clipped(First.X + extent.Left, First.Y + extent.Top, First.X + extent.Right,
                                 First.Y + extent.Bottom, width, height);
    }
    }
    return {};
}

double PaintRecord::RectangleSpanArea(int width, int height) const
{
    const DeviceBox box = SpanBox(*this);
    const auto extent = [](Coordinate first, Coordinate last, int size) {
        return std::max<Coordinate>(
            std::clamp<Coordinate>(last, -1, size - 1) - std::clamp<Coordinate>(first, 0, size) + 1, 0);
    };
    return double(extent(box.Left, box.Right, width) * extent(box.Top, box.Bottom, height));
}

static_assert(sizeof(PaintRecord) <= 64);

bool PaintRecord::HiddenBy(const CoverMask& mask) const
{
    if (Kind != PaintKind::WideLine && Kind != PaintKind::Rectangle)
        return false;
    const DeviceBox box = SpanBox(*this);
    return mask.HidesBox(box.Left, box.Top, box.Right, box.Bottom);
}
