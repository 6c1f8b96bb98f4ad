// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "WideInteger.h"

#include <cstdint>

// A plain statement of the capsule test that the wide-pen rules come down
// to: whether (x, y) lies within the radius of the segment from the origin
// to (dx, dy), end discs included, computed exactly.
inline bool InsideSegmentCapsule(std::int64_t x, std::int64_t y, std::int64_t dx, std::int64_t dy, Int128 radiusSquared)
{
    const Int128 along = Int128(x) * dx + Int128(y) * dy;
    const Int128 lengthSquared = Int128(dx) * dx + Int128(dy) * dy;
    if (lengthSquared == 0 || along <= 0)
        return Int128(x) * x + Int128(y) * y <= radiusSquared;
    if (along >= lengthSquared)
        return Int128(x - dx) * (x - dx) + Int128(y - dy) * (y - dy) <= radiusSquared;
    const Int128 across = Int128(x) * dy - Int128(y) * dx;
    return across * across <= radiusSquared * lengthSquared;
}
