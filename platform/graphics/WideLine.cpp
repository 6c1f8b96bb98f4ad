// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "WideLine.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <type_traits>
#include <utility>

namespace {

enum class Rounding { Down, Up };

// floor or ceil of (start + k × increment) / divisor for k = 0, 1, 2, ...,
// one step per row, without dividing again.
template <typename Int>
class QuotientStepper final {
public:
    QuotientStepper(Int128 start, Int128 increment, Int128 divisor, Rounding rounding)
        : negated_(rounding == Rounding::Up)
    {
        if (negated_) {
            start = -start;
            increment = -increment;
        }
        const Int128 quotient = WideInteger::FloorDivide(start, divisor);
        const Int128 quotientStep = WideInteger::FloorDivide(increment, divisor);
        quotient_ = static_cast<Int>(quotient);
        remainder_ = static_cast<Int>(start - quotient * divisor);
        quotientStep_ = static_cast<Int>(quotientStep);
        remainderStep_ = static_cast<Int>(increment - quotientStep * divisor);
        divisor_ = static_cast<Int>(divisor);
    }

    Int Value() const { return negated_ ? -quotient_ : quotient_; }

    void Step()
    {
        // Branch-free: on a slanted line the carry comes irregularly.
        remainder_ += remainderStep_;
        const Int carry = remainder_ >= divisor_ ? 1 : 0;
        quotient_ += quotientStep_ + carry;
        remainder_ -= divisor_ & -carry;
    }

private:
    bool negated_;
    Int quotient_;
    Int remainder_;
    Int quotientStep_;
    Int remainderStep_;
    Int divisor_;
};

// numeric_limits knows no 128-bit integers in strict standard mode.
template <typename Int>
Int Highest()
{
    if constexpr (std::is_same_v<Int, Int128>)
        return static_cast<Int128>(~UInt128(0) >> 1);
    else
        return std::numeric_limits<Int>::max();
}
template <typename Int>
Int Lowest()
{
    return -Highest<Int>() - 1;
}

std::int64_t FloorHalf(std::int64_t value) { return value >> 1; }
std::int64_t CeilHalf(std::int64_t value) { return -((-value) >> 1); }

} // namespace

WideLine::WideLine(CanvasPoint start, CanvasPoint end, int width)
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
    bandHalfWidth_ = static_cast<Int128>(
        WideInteger::SquareRootOfProductFloor(UInt128(radius_) * UInt128(radius_),
                                              static_cast<UInt128>(lengthSquared_)));
}

bool WideLine::FitsSixtyFourBits(const PixelSurface& surface) const
{
    // With every doubled coordinate and the radius below 2^28, every
    // numerator stays below 2^61.
    constexpr std::int64_t limit = std::int64_t(1) << 28;
    const auto small = [](std::int64_t value) { return std::abs(value) <= limit; };
    return small(ax_) && small(ay_) && small(bx_) && small(by_) && small(radius_)
           && small(4 * std::int64_t(surface.Width()) + 4)
           && small(4 * std::int64_t(surface.Height()) + 4);
}

PixelBox WideLine::Bounds(const PixelSurface& surface) const
{
    if (surface.IsEmpty())
        return {};
    const std::int64_t top = std::min(ay_, by_) - radius_;
    const std::int64_t bottom = std::max(ay_, by_) + radius_;
    // ax_ <= bx_, so these are the line's extent across.
    return PixelBox::Clipped(CeilHalf(ax_ - radius_ - sampleOffset_), CeilHalf(top - sampleOffset_),
                             FloorHalf(bx_ + radius_ - sampleOffset_), FloorHalf(bottom - sampleOffset_),
                             surface.Width(), surface.Height());
}

void WideLine::Paint(const PixelSurface& surface, std::uint32_t colour) const
{
    const PixelBox bounds = Bounds(surface);
    if (bounds.IsEmpty())
        return;
    ForEachSpan(surface, bounds.Top, bounds.Bottom,
                [&](int row, int first, int last) { surface.FillSpan(row, first, last, colour); });
}

bool WideLine::Covers(const PixelSurface& surface) const
{
    const PixelBox bounds = Bounds(surface);
    if (bounds.IsEmpty() || bounds.Left != 0 || bounds.Top != 0 || bounds.Right != surface.Width() - 1
        || bounds.Bottom != surface.Height() - 1)
        return false;
    int wholeRows = 0;
    const auto countWhole = [&](int, int first, int last) {
        wholeRows += first == 0 && last == surface.Width() - 1 ? 1 : 0;
    };
    ForEachSpan(surface, 0, 0, countWhole);
    ForEachSpan(surface, surface.Height() - 1, surface.Height() - 1, countWhole);
    return wholeRows == 2;
}

template <typename SpanSink>
void WideLine::ForEachSpan(const PixelSurface& surface, int firstRow, int lastRow, SpanSink paintSpan) const
{
    if (FitsSixtyFourBits(surface))
        ForEachSpanIn<std::int64_t>(surface, firstRow, lastRow, paintSpan);
    else
        ForEachSpanIn<Int128>(surface, firstRow, lastRow, paintSpan);
}

template <typename Int, typename SpanSink>
void WideLine::ForEachSpanIn(const PixelSurface& surface, int firstRow, int lastRow, SpanSink& paintSpan) const
{
    const std::int64_t c = sampleOffset_;
    const std::int64_t radiusSquared = radius_ * radius_;
    const bool hasBand = lengthSquared_ != 0;
    // Row offsets from the end points, in doubled units.
    std::int64_t heightA = 2 * std::int64_t(firstRow) + c - ay_;
    std::int64_t heightB = 2 * std::int64_t(firstRow) + c - by_;

    // The band's side lines: |ξ·dy − η·dx| <= bandHalfWidth_ with
    // ξ = 2px + c − ax, η = heightA; solved for px with a positive divisor.
    const Int128 sideX = dy_ >= 0 ? dx_ : -dx_;
    const Int128 sideY = dy_ >= 0 ? dy_ : -dy_;
    const Int128 sideStart = Int128(heightA) * sideX - Int128(c - ax_) * sideY;
    const Int128 sideDivisor = sideY > 0 ? 2 * sideY : 1;
    QuotientStepper<Int> leftSide(sideStart - bandHalfWidth_, 2 * sideX, sideDivisor, Rounding::Up);
    QuotientStepper<Int> rightSide(sideStart + bandHalfWidth_, 2 * sideX, sideDivisor,
                                   Rounding::Down);
    // The band's ends: 0 <= ξ·dx + η·dy <= lengthSquared_.
    const Int128 endStart = -Int128(heightA) * dy_ - Int128(c - ax_) * dx_;
    const Int128 endDivisor = dx_ > 0 ? 2 * Int128(dx_) : 1;
    QuotientStepper<Int> startEnd(endStart, -2 * Int128(dy_), endDivisor, Rounding::Up);
    QuotientStepper<Int> finishEnd(endStart + lengthSquared_, -2 * Int128(dy_), endDivisor,
                                   Rounding::Down);

    const Int lastColumn = surface.Width() - 1;
    for (int row = firstRow; row <= lastRow; ++row) {
        Int low = Highest<Int>();
        Int high = Lowest<Int>();
        const auto include = [&](Int first, Int last) {
            if (first <= last) {
                low = std::min(low, first);
                high = std::max(high, last);
            }
        };
        const auto includeDisc = [&](std::int64_t centreX, std::int64_t height) {
            if (std::abs(height) > radius_)
                return;
            const auto half = static_cast<std::int64_t>(
                WideInteger::SquareRootFloor(std::uint64_t(radiusSquared - height * height)));
            include(Int(CeilHalf(centreX - c - half)), Int(FloorHalf(centreX - c + half)));
        };
        includeDisc(ax_, heightA);
        includeDisc(bx_, heightB);

        if (hasBand) {
            Int first = Lowest<Int>();
            Int last = Highest<Int>();
            bool rowMeetsBand = true;
            if (dy_ != 0) {
                first = leftSide.Value();
                last = rightSide.Value();
                leftSide.Step();
                rightSide.Step();
            } else {
                rowMeetsBand = Int128(std::abs(heightA)) * dx_ <= bandHalfWidth_;
            }
            if (dx_ != 0) {
                first = std::max(first, startEnd.Value());
                last = std::min(last, finishEnd.Value());
                startEnd.Step();
                finishEnd.Step();
            } else {
                const Int128 along = Int128(heightA) * dy_;
                rowMeetsBand = rowMeetsBand && along >= 0 && along <= lengthSquared_;
            }
            if (rowMeetsBand)
                include(first, last);
        }
        heightA += 2;
        heightB += 2;

        low = std::max<Int>(low, 0);
        high = std::min<Int>(high, lastColumn);
        if (low <= high)
            paintSpan(row, int(low), int(high));
    }
}
