// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "CanvasPoint.h"
#include "Painter.h"
#include "PixelBox.h"
#include "WideInteger.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <type_traits>
#include <utility>
#include <vector>

// The row stepping of WideLine, kept out of its interface.
namespace WideLineDetail {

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

inline std::int64_t FloorHalf(std::int64_t value)
{
    return value >> 1;
}
inline std::int64_t CeilHalf(std::int64_t value)
{
    return -((-value) >> 1);
}

} // namespace WideLineDetail

// A line of width w >= 2 with round ends. Pixel (px, py) is painted exactly
// when the point (px + c, py + c) lies within w/2 of the segment, end points
// included, with c = 0 for an odd w and c = 1/2 for an even one. So a flat
// line paints exactly w rows: an odd width is centred on the line's own
// pixel row, an even one on the boundary above it, and the round ends reach
// w/2 past both end points. A zero-length line is a round dot.
//
// The test is evaluated exactly. In doubled coordinates every value is an
// integer and the half-width is w. Each row meets the capsule in one
// interval, which is the hull of the row's intervals through the two end
// discs and through the band between them; the band's interval ends are
// quotients that change by a fixed amount from row to row and are stepped
// without division. So the cost is one span per visible row, whatever the
// width, and any coordinates up to ±2^60 are exact.
class WideLine final {
public:
    // Any width from 2 up to 2^34.
    WideLine(CanvasPoint start, CanvasPoint end, std::int64_t width);

    template <Painter P>
    void Paint(P& painter, std::uint32_t colour) const
    {
        if (painter.IsEmpty())
            return;
        const int width = painter.Width();
        const int height = painter.Height();
        const PixelBox bounds = Bounds(width, height);
        if (bounds.IsEmpty())
            return;
        auto paintSpan = [&](int row, int first, int last) { painter.FillSpan(row, first, last, colour); };
        // A row where the whole width of the line is painted already is
        // skipped before its span is worked out.
        const auto rowHidden = [&](int row) { return painter.Hides(row, bounds.Left, bounds.Right); };
        if (FitsSixtyFourBits(width, height))
            ForEachSpanIn<std::int64_t>(width, bounds.Top, bounds.Bottom, paintSpan, rowHidden);
        else
            ForEachSpanIn<Int128>(width, bounds.Top, bounds.Bottom, paintSpan, [](int) { return false; });
    }
    // The part of the capsule's bounding box on a surface of that size: it
    // holds every pixel the line paints, and is empty when the line misses
    // the surface.
    PixelBox Bounds(int width, int height) const;

    // The span of each row from Bounds(width, height).Top on, as Paint
    // paints them (empty on a row that the line crosses between samples), for a line and a surface small enough for
    // 64-bit steps.
    std::vector<RowSpan> Spans(int width, int height) const;

private:
    // Calls paintSpan(row, first, last) for each row's span on the surface.
    // Rows for which rowHidden(row) holds are left out.
    template <typename Int, typename SpanSink, typename RowHidden>
    void ForEachSpanIn(int width, int firstRow, int lastRow, SpanSink& paintSpan, RowHidden rowHidden) const;
    bool FitsSixtyFourBits(int width, int height) const;

    // Doubled coordinates, ordered so that dx_ is not negative.
    std::int64_t ax_;
    std::int64_t ay_;
    std::int64_t bx_;
    std::int64_t by_;
    std::int64_t dx_;
    std::int64_t dy_;
    std::int64_t radius_; // the width: the half-width, doubled
    std::int64_t sampleOffset_; // 2c
    Int128 lengthSquared_;
    // floor(radius × length): the band holds the points whose integer cross
    // product with the direction is at most this in magnitude.
    Int128 bandHalfWidth_;
};

template <typename Int, typename SpanSink, typename RowHidden>
void WideLine::ForEachSpanIn(int width, int firstRow, int lastRow, SpanSink& paintSpan, RowHidden rowHidden) const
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
    WideLineDetail::QuotientStepper<Int> leftSide(sideStart - bandHalfWidth_, 2 * sideX, sideDivisor,
                                                  WideLineDetail::Rounding::Up);
    WideLineDetail::QuotientStepper<Int> rightSide(sideStart + bandHalfWidth_, 2 * sideX, sideDivisor,
                                                   WideLineDetail::Rounding::Down);
    // The band's ends: 0 <= ξ·dx + η·dy <= lengthSquared_.
    const Int128 endStart = -Int128(heightA) * dy_ - Int128(c - ax_) * dx_;
    const Int128 endDivisor = dx_ > 0 ? 2 * Int128(dx_) : 1;
    WideLineDetail::QuotientStepper<Int> startEnd(endStart, -2 * Int128(dy_), endDivisor, WideLineDetail::Rounding::Up);
    WideLineDetail::QuotientStepper<Int> finishEnd(endStart + lengthSquared_, -2 * Int128(dy_), endDivisor,
                                                   WideLineDetail::Rounding::Down);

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
        Int low = WideLineDetail::Highest<Int>();
        Int high = WideLineDetail::Lowest<Int>();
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
            include(Int(WideLineDetail::CeilHalf(centreX - c - half)),
                    Int(WideLineDetail::FloorHalf(centreX - c + half)));
        };
        includeDisc(ax_, heightA);
        includeDisc(bx_, heightB);

        if (hasBand) {
            Int first = WideLineDetail::Lowest<Int>();
            Int last = WideLineDetail::Highest<Int>();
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
