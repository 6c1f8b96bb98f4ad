// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "PaintRecord.h"

#include "ClippedSurface.h"
#include "CoverMask.h"
#include "PixelSurface.h"
#include "RecordPainting.h"
#include "TextMask.h"

#include <algorithm>
#include <cassert>

static_assert(sizeof(PaintRecord) <= 64);

void PaintRecord::Paint(const PixelSurface& painter) const
{
    PaintThrough(*this, painter);
}

void PaintRecord::Paint(CoverMask& painter) const
{
    PaintThrough(*this, painter);
}

void PaintRecord::Paint(const ClippedSurface& painter) const
{
    PaintThrough(*this, painter);
}

PaintRecord::Reach PaintRecord::SpanReach() const
{
    assert(FillsSpans());
    if (Kind == PaintKind::Rectangle)
        return {First.X, First.Y, Second.X, Second.Y};
    const Coordinate reach = PenWidth / 2 + 1;
    return {std::min(First.X, Second.X) - reach, std::min(First.Y, Second.Y) - reach,
            std::max(First.X, Second.X) + reach, std::max(First.Y, Second.Y) + reach};
}

PixelBox PaintRecord::Bounds(int width, int height) const
{
    switch (Kind) {
    case PaintKind::ThinLine:
        // Every pixel lies in the box of the two ends, the end itself left
        // out or not.
        return PixelBox::Clipped(std::min(First.X, Second.X), std::min(First.Y, Second.Y), std::max(First.X, Second.X),
                                 std::max(First.Y, Second.Y), width, height);
    case PaintKind::WideLine:
    case PaintKind::Rectangle: {
        const Reach box = SpanReach();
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
