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
#include <type_traits>

namespace {

std::size_t Mixed(std::size_t hash, std::uint64_t value)
{
    // One round of a 64-bit multiplicative mix per field.
    hash ^= value + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2);
    return hash * 0xBF58476D1CE4E5B9ull;
}

} // namespace

template <typename Painter>
void PaintRecord::Paint(Painter& painter) const
{
    if constexpr (std::is_same_v<Painter, CoverMask>) {
        // Setting up a wide line costs more than looking at its box.
        if (Kind == PaintKind::WideLine || Kind == PaintKind::Rectangle) {
            const Coordinate reach = PenWidth / 2 + 1;
            if (painter.HidesBox(std::min(First.X, Second.X) - reach, std::min(First.Y, Second.Y) - reach,
                                 std::max(First.X, Second.X) + reach, std::max(First.Y, Second.Y) + reach))
                return;
        }
    }
    switch (Kind) {
    case PaintKind::ThinLine: ThinLine(First, Second).Paint(painter, Colour); return;
    case PaintKind::WideLine: WideLine(First, Second, PenWidth).Paint(painter, Colour); return;
    case PaintKind::Rectangle:
        FramedRectangle(First.X, First.Y, Second.X, Second.Y, PenWidth).Paint(painter, Colour, Fill);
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
    // In doubles: the corners may be 2^60 apart, and this is an estimate.
    const double reach = Kind == PaintKind::WideLine ? PenWidth / 2.0 + 1 : PenWidth / 2.0;
    const auto extent = [reach](double first, double second, int size) {
        const double low = std::max(std::min(first, second) - reach, 0.0);
        const double high = std::min(std::max(first, second) + reach, double(size));
        return std::max(high - low, 0.0);
    };
    const double box = extent(double(First.X), double(Second.X), width)
                       * extent(double(First.Y), double(Second.Y), height);
    if (Kind == PaintKind::Rectangle)
        return box;
    // A slanted line fills much less than its box.
    const double length = std::max(std::abs(double(Second.X - First.X)), std::abs(double(Second.Y - First.Y)));
    return std::min(box, (length + PenWidth) * (PenWidth + 1.0));
}

bool PaintRecord::SameShape(const PaintRecord& other) const
{
    return Kind == other.Kind && PenWidth == other.PenWidth && First == other.First
           && Second == other.Second && Text == other.Text;
}

std::size_t PaintRecord::ShapeHash() const
{
    std::size_t hash = Mixed(std::size_t(Kind), std::uint64_t(PenWidth));
    hash = Mixed(hash, std::uint64_t(First.X));
    hash = Mixed(hash, std::uint64_t(First.Y));
    hash = Mixed(hash, std::uint64_t(Second.X));
    hash = Mixed(hash, std::uint64_t(Second.Y));
    return Mixed(hash, std::uint64_t(reinterpret_cast<std::uintptr_t>(Text.get())));
}
