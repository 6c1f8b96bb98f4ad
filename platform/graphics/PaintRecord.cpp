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

// Carries out what one recorded primitive can be asked: to paint itself, to estimate its area, to
// tell whether it is hidden, and to be compared by shape. Paint builds the matching primitive from
// the stored fields and hands it the painter. SpanArea and HiddenBy share SpanBox for rectangles,
// while ShapeHash and SameShape have to agree on which fields make up a shape.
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
    // Rounded up generously, as the box may be too large but never too small: pen 5 on columns 10
    // to 20 gives reach 3 and columns 7 to 23.
    const Coordinate reach = record.PenWidth / 2 + 1;
    DeviceBox box{std::min(record.First.X, record.Second.X) - reach,
                  std::min(record.First.Y, record.Second.Y) - reach,
                  std::max(record.First.X, record.Second.X) + reach,
                  std::max(record.First.Y, record.Second.Y) + reach};
    // A rectangle's corners and pen are logical, so the reach is added first and the widened box
    // is then converted, its near edges to first and its far edges to last device pixels.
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

// The template's body is in this source file, so the painters used elsewhere have to be
// instantiated here.
template void PaintRecord::Paint<const PixelSurface>(const PixelSurface&) const;
template void PaintRecord::Paint<CoverMask>(CoverMask&) const;

double PaintRecord::SpanArea(int width, int height) const
{
    const double surfaceArea = double(width) * double(height);
    if (Kind == PaintKind::WideLine) {
        // Every wide line of a redraw is weighed, so this takes the least:
        // its length times its width, up to the surface, wherever it lies.
        // In doubles, as the ends may be 2^61 apart.
        const Coordinate length = std::max(std::abs(Second.X - First.X), std::abs(Second.Y - First.Y));
        return std::min(surfaceArea, (double(length) + double(PenWidth)) * (double(PenWidth) + 1.0));
    }
    if (Kind != PaintKind::Rectangle)
        return 0;
    const DeviceBox box = SpanBox(*this);
    // The uneven clamps make a box off the surface count 0: on size 100, columns 150 to 160 become
    // 100 to 99, and -20 to -10 become 0 to -1. Columns -5 to 12 count 13.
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
    // The box can exceed what is painted, so false may be returned for a hidden primitive; that
    // only costs painting it through the mask.
    const DeviceBox box = SpanBox(*this);
    return mask.HidesBox(box.Left, box.Top, box.Right, box.Bottom);
}

bool PaintRecord::SameShape(const PaintRecord& other) const
{
    // Colours are left out on purpose, since a later primitive covers an equal one in any colour.
    // Positions count, unlike in LineShapes, and texts are equal only when they share one mask
    // object.
    return Kind == other.Kind && PenWidth == other.PenWidth && First == other.First
           && Second == other.Second && Scale == other.Scale && Text == other.Text;
}

std::size_t PaintRecord::ShapeHash() const
{
    // Only fields that SameShape compares may go in here: with a colour mixed in, equal shapes
    // would start probing at different slots and be missed.
    std::size_t hash = Mixed(std::size_t(Kind), std::uint64_t(PenWidth));
    hash = Mixed(hash, std::uint64_t(First.X));
    hash = Mixed(hash, std::uint64_t(First.Y));
    hash = Mixed(hash, std::uint64_t(Second.X));
    hash = Mixed(hash, std::uint64_t(Second.Y));
    hash = Mixed(hash, std::uint64_t(Scale.Factor()));
    return Mixed(hash, std::uint64_t(reinterpret_cast<std::uintptr_t>(Text)));
}
