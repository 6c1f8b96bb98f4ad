// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "WideInteger.h"

#include <cmath>
#include <limits>

UInt256 UInt256::Multiply(UInt128 left, UInt128 right)
{
    const auto leftLow = static_cast<std::uint64_t>(left);
    const auto leftHigh = static_cast<std::uint64_t>(left >> 64);
    const auto rightLow = static_cast<std::uint64_t>(right);
    const auto rightHigh = static_cast<std::uint64_t>(right >> 64);

    const UInt128 lowLow = UInt128(leftLow) * rightLow;
    const UInt128 lowHigh = UInt128(leftLow) * rightHigh;
    const UInt128 highLow = UInt128(leftHigh) * rightLow;
    const UInt128 highHigh = UInt128(leftHigh) * rightHigh;

    // Below 3 × 2^64, so it cannot overflow.
    const UInt128 middle = (lowLow >> 64) + static_cast<std::uint64_t>(lowHigh) + static_cast<std::uint64_t>(highLow);
    UInt256 product;
    product.Low = (middle << 64) | static_cast<std::uint64_t>(lowLow);
    product.High = highHigh + (lowHigh >> 64) + (highLow >> 64) + (middle >> 64);
    return product;
}

namespace WideInteger {

namespace {

    bool FitsInt64(Int128 value)
    {
        return value >= std::numeric_limits<std::int64_t>::min() && value <= std::numeric_limits<std::int64_t>::max();
    }

} // namespace

Int128 FloorDivide(Int128 numerator, Int128 divisor)
{
    // The 64-bit division is several times faster than the 128-bit one.
    if (FitsInt64(numerator) && FitsInt64(divisor)) {
        const auto n = static_cast<std::int64_t>(numerator);
        const auto d = static_cast<std::int64_t>(divisor);
        std::int64_t quotient = n / d;
        if (n % d != 0 && n < 0)
            --quotient;
        return quotient;
    }
    Int128 quotient = numerator / divisor;
    if (numerator % divisor != 0 && numerator < 0)
        --quotient;
    return quotient;
}

std::uint64_t SquareRootFloor(std::uint64_t value)
{
    auto root = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(value)));
    while (UInt128(root) * root > value)
        --root;
    while (UInt128(root + 1) * (root + 1) <= value)
        ++root;
    return root;
}

UInt128 SquareRootOfProductFloor(UInt128 left, UInt128 right)
{
    if (left == 0 || right == 0)
        return 0;
    if ((left >> 64) == 0 && (right >> 64) == 0) {
        const UInt128 product = left * right;
        if ((product >> 64) == 0)
            return SquareRootFloor(static_cast<std::uint64_t>(product));
    }
    const UInt256 target = UInt256::Multiply(left, right);
    const auto fits = [&](UInt128 root) { return UInt256::Multiply(root, root) <= target; };

    // The long double estimate is good to about 2^-60 of the root; search
    // exactly inside a window a little wider than that.
    const long double estimate = std::sqrt(static_cast<long double>(left)) * std::sqrt(static_cast<long double>(right));
    constexpr long double largest = 0x1p128L;
    const UInt128 guess = estimate >= largest ? ~UInt128(0) : static_cast<UInt128>(estimate);
    const UInt128 window = (guess >> 56) + 2;
    UInt128 low = guess > window ? guess - window : 0;
    UInt128 high = guess < ~UInt128(0) - window ? guess + window : ~UInt128(0);
    if (!fits(low))
        low = 0;
    if (fits(high)) {
        low = high;
        high = ~UInt128(0);
        if (fits(high))
            return high;
    }
    // Invariant: low fits, high does not.
    while (high - low > 1) {
        const UInt128 middle = low + (high - low) / 2;
        if (fits(middle))
            low = middle;
        else
            high = middle;
    }
    return low;
}

} // namespace WideInteger
