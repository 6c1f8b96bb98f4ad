// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 UInt128;

// A 256-bit unsigned value, just enough to compare products of two 128-bit
// numbers exactly.
class UInt256 final {
public:
    UInt128 High = 0;
    UInt128 Low = 0;

    static UInt256 Multiply(UInt128 left, UInt128 right);
    friend bool operator==(const UInt256&, const UInt256&) = default;
    friend bool operator<(const UInt256& left, const UInt256& right)
    {
        return left.High != right.High ? left.High < right.High : left.Low < right.Low;
    }
    friend bool operator>(const UInt256& left, const UInt256& right) { return right < left; }
    friend bool operator<=(const UInt256& left, const UInt256& right) { return !(right < left); }
    friend bool operator>=(const UInt256& left, const UInt256& right) { return !(left < right); }
};

// Exact integer helpers for the rasterisers. The divisor is always positive.
namespace WideInteger {

Int128 FloorDivide(Int128 numerator, Int128 divisor);
inline Int128 CeilDivide(Int128 numerator, Int128 divisor)
{
    return -FloorDivide(-numerator, divisor);
}

// floor(sqrt(value)).
std::uint64_t SquareRootFloor(std::uint64_t value);

// floor(sqrt(left × right)), with the product formed in 256 bits.
UInt128 SquareRootOfProductFloor(UInt128 left, UInt128 right);

} // namespace WideInteger
