// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "PaintRecord.h"

#include "CoverMask.h"
#include "FramedRectangle.h"
#include "PixelSurface.h"
#include "ThinLine.h"
#include "WideLine.h"

#include <algorithm>
#include <cmath>

namespace {

std::size_t Mixed(std::size_t hash, std::uint64_t value)
{
    // One round of a 64-bit multiplicative mix per field.
    hash ^= value + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2);
    return hash * 0xBF58476D1CE4E5B9ull;
}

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

template <typename Painter>
void PaintRecord::Paint(Painter& painter) const
{
    switch (Kind) {
    case PaintKind::ThinLine: ThinLine(First, Second).Paint(painter, Colour); return;
    case PaintKind::WideLine: WideLine(First, Second, PenWidth).Paint(painter, Colour); return;
    case PaintKind::Rectangle:
        FramedRectangle(First.X, First.Y, Second.X, Second.Y, int(PenWidth), Scale).Paint(painter, Colour, Fill);
        return;
    case PaintKind::Text: Text->Paint(painter, First.X, First.Y, Colour, Fill); return;
    }
}

template void PaintRecord::Paint<const PixelSurface>(const PixelSurface&) const;
template void PaintRecord::Paint<CoverMask>(CoverMask&) const;

double PaintRecord::SpanArea(int width, int height) const
{
    if (Kind != PaintKind::WideLine && Kind != PaintKind::Rectangle)
        return 0;
    // In doubles: the corners may be 2^62 apart, and this is an estimate.
    const DeviceBox box = SpanBox(*this);
    const auto extent = [](Coordinate first, Coordinate last, int size) {
        return std::max(std::min(double(last), size - 1.0) - std::max(double(first), 0.0) + 1, 0.0);
    };
    const double area = extent(box.Left, box.Right, width) * extent(box.Top, box.Bottom, height);
    if (Kind == PaintKind::Rectangle)
        return area;
    // A slanted line fills much less than its box.
    const double length
        = std::max(std::abs(double(Second.X - First.X)), std::abs(double(Second.Y - First.Y)));
    return std::min(area, (length + double(PenWidth)) * (double(PenWidth) + 1.0));
}

bool PaintRecord::HiddenBy(const CoverMask& mask) const
{
    if (Kind != PaintKind::WideLine && Kind != PaintKind::Rectangle)
        return false;
    const DeviceBox box = SpanBox(*this);
    return mask.HidesBox(box.Left, box.Top, box.Right, box.Bottom);
}

bool PaintRecord::SameShape(const PaintRecord& other) const
{
    return Kind == other.Kind && PenWidth == other.PenWidth && First == other.First
           && Second == other.Second && Scale == other.Scale && Text == other.Text;
}

std::size_t PaintRecord::ShapeHash() const
{
    std::size_t hash = Mixed(std::size_t(Kind), std::uint64_t(PenWidth));
    hash = Mixed(hash, std::uint64_t(First.X));
    hash = Mixed(hash, std::uint64_t(First.Y));
    hash = Mixed(hash, std::uint64_t(Second.X));
    hash = Mixed(hash, std::uint64_t(Second.Y));
    hash = Mixed(hash, std::uint64_t(Scale.Factor()));
    return Mixed(hash, std::uint64_t(reinterpret_cast<std::uintptr_t>(Text.get())));
}
