// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "WideLine.h"

#include "CoverMask.h"
#include "PixelSurface.h"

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

    // As many Steps at once; for 64-bit values, whose products with a row
    // count fit in 128 bits.
    void Advance(int count)
    {
        const Int128 total = Int128(remainder_) + Int128(count) * remainderStep_;
        const Int128 carry = WideInteger::FloorDivide(total, divisor_);
        quotient_ = static_cast<Int>(Int128(quotient_) + Int128(count) * quotientStep_ + carry);
        remainder_ = static_cast<Int>(total - carry * divisor_);
    }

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
    bandHalfWidth_ = static_cast<Int128>(
        WideInteger::SquareRootOfProductFloor(UInt128(radius_) * UInt128(radius_),
                                              static_cast<UInt128>(lengthSquared_)));
}

bool WideLine::FitsSixtyFourBits(int width, int height) const
{
    // With every doubled coordinate and the radius below 2^28, every
    // numerator stays below 2^61.
    constexpr std::int64_t limit = std::int64_t(1) << 28;
    const auto small = [](std::int64_t value) { return std::abs(value) <= limit; };
    return small(ax_) && small(ay_) && small(bx_) && small(by_) && small(radius_)
           && small(4 * std::int64_t(width) + 4) && small(4 * std::int64_t(height) + 4);
}

PixelBox WideLine::Bounds(int width, int height) const
{
    const std::int64_t top = std::min(ay_, by_) - radius_;
    const std::int64_t bottom = std::max(ay_, by_) + radius_;
    // ax_ <= bx_, so these are the line's extent across.
    return PixelBox::Clipped(CeilHalf(ax_ - radius_ - sampleOffset_), CeilHalf(top - sampleOffset_),
                             FloorHalf(bx_ + radius_ - sampleOffset_), FloorHalf(bottom - sampleOffset_),
                             width, height);
}

template <typename Painter>
void WideLine::Paint(Painter& painter, std::uint32_t colour) const
{
    if (painter.IsEmpty())
        return;
    const int width = painter.Width();
    const int height = painter.Height();
    const PixelBox bounds = Bounds(width, height);
    if (bounds.IsEmpty())
        return;
    auto paintSpan = [&](int row, int first, int last) { painter.FillSpan(row, first, last, colour); };
    if (!FitsSixtyFourBits(width, height)) {
        ForEachSpanIn<Int128>(width, bounds.Top, bounds.Bottom, paintSpan, [](int) { return false; });
        return;
    }
    if constexpr (std::is_same_v<std::remove_const_t<Painter>, PixelSurface>) {
        ForEachSpanIn<std::int64_t>(width, bounds.Top, bounds.Bottom, paintSpan, [](int) { return false; });
    } else {
        // A row where the whole width of the line is painted already is
        // skipped before its span is worked out.
        ForEachSpanIn<std::int64_t>(width, bounds.Top, bounds.Bottom, paintSpan, [&](int row) {
            return painter.Hides(row, bounds.Left, bounds.Right);
        });
    }
}

std::vector<WideLine::RowSpan> WideLine::Spans(int width, int height) const
{
    Q_ASSERT(FitsSixtyFourBits(width, height));
    const PixelBox bounds = Bounds(width, height);
    std::vector<RowSpan> spans(bounds.IsEmpty() ? 0 : std::size_t(bounds.Bottom - bounds.Top + 1), {0, -1});
    auto keepSpan = [&](int row, int first, int last) { spans[std::size_t(row - bounds.Top)] = {first, last}; };
    if (!bounds.IsEmpty())
        ForEachSpanIn<std::int64_t>(width, bounds.Top, bounds.Bottom, keepSpan, [](int) { return false; });
    return spans;
}

template void WideLine::Paint<const PixelSurface>(const PixelSurface&, std::uint32_t) const;
template void WideLine::Paint<CoverMask>(CoverMask&, std::uint32_t) const;

template <typename Int, typename SpanSink, typename RowHidden>
void WideLine::ForEachSpanIn(int width, int firstRow, int lastRow, SpanSink& paintSpan,
                             RowHidden rowHidden) const
{
    const std::int64_t c = sampleOffset_;
    // Up to 2^31 the squares fit 63 bits; beyond, the disc takes the
    // product of the two factors of r² − h² in 128 bits.
    constexpr std::int64_t SmallRadius = std::int64_t(1) << 31;
    const bool smallRadius = radius_ <= SmallRadius;
    const std::int64_t radiusSquared = smallRadius ? radius_ * radius_ : 0;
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

    const Int lastColumn = width - 1;
    for (int row = firstRow; row <= lastRow; ++row) {
        if (rowHidden(row)) {
            int skipped = 1;
            while (row + skipped <= lastRow && rowHidden(row + skipped))
                ++skipped;
            if (dy_ != 0) {
                leftSide.Advance(skipped);
                rightSide.Advance(skipped);
            }
            if (dx_ != 0) {
                startEnd.Advance(skipped);
                finishEnd.Advance(skipped);
            }
            heightA += 2 * std::int64_t(skipped);
            heightB += 2 * std::int64_t(skipped);
            row += skipped - 1;
            continue;
        }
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
                smallRadius ? WideInteger::SquareRootFloor(std::uint64_t(radiusSquared - height * height))
                            : WideInteger::SquareRootOfProductFloor(UInt128(radius_ - std::abs(height)),
                                                                    UInt128(radius_ + std::abs(height))));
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
