// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "WideLine.h"

#include <QtGlobal>

#include <algorithm>
#include <cstdlib>
#include <utility>

using namespace WideLineDetail;

WideLine::WideLine(CanvasPoint start, CanvasPoint end, std::int64_t width)
    : ax_(2 * start.X)
    , ay_(2 * start.Y)
    , bx_(2 * end.X)
    , by_(2 * end.Y)
    , radius_(width)
    , sampleOffset_(width % 2 == 0 ? 1 : 0)
{
    if (ax_ > bx_) {
        std::swap(ax_, bx_);
        std::swap(ay_, by_);
    }
    dx_ = bx_ - ax_;
    dy_ = by_ - ay_;
    lengthSquared_ = Int128(dx_) * dx_ + Int128(dy_) * dy_;
    bandHalfWidth_ = static_cast<Int128>(WideInteger::SquareRootOfProductFloor(UInt128(radius_) * UInt128(radius_),
                                                                               static_cast<UInt128>(lengthSquared_)));
}

bool WideLine::FitsSixtyFourBits(int width, int height) const
{
    // With every doubled coordinate and the radius below 2^28, every
    // numerator stays below 2^61.
    constexpr std::int64_t limit = std::int64_t(1) << 28;
    const auto small = [](std::int64_t value) { return std::abs(value) <= limit; };
    return small(ax_) && small(ay_) && small(bx_) && small(by_) && small(radius_) && small(4 * std::int64_t(width) + 4)
        && small(4 * std::int64_t(height) + 4);
}

PixelBox WideLine::Bounds(int width, int height) const
{
    const std::int64_t top = std::min(ay_, by_) - radius_;
    const std::int64_t bottom = std::max(ay_, by_) + radius_;
    // ax_ <= bx_, so these are the line's extent across.
    return PixelBox::Clipped(CeilHalf(ax_ - radius_ - sampleOffset_), CeilHalf(top - sampleOffset_),
                             FloorHalf(bx_ + radius_ - sampleOffset_), FloorHalf(bottom - sampleOffset_), width,
                             height);
}

std::vector<RowSpan> WideLine::Spans(int width, int height) const
{
    Q_ASSERT(FitsSixtyFourBits(width, height));
    const PixelBox bounds = Bounds(width, height);
    std::vector<RowSpan> spans(bounds.IsEmpty() ? 0 : std::size_t(bounds.Bottom - bounds.Top + 1), {0, -1});
    auto keepSpan = [&](int row, int first, int last) { spans[std::size_t(row - bounds.Top)] = {first, last}; };
    if (!bounds.IsEmpty())
        ForEachSpanIn<std::int64_t>(width, bounds.Top, bounds.Bottom, keepSpan, [](int) { return false; });
    return spans;
}
