// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "ClippedSurface.h"

#include "WideInteger.h"

void ClippedSurface::Walk(const LineWalk& walk, std::uint32_t colour) const
{
    if (walk.Count <= 0)
        return;
    const bool xMajor = walk.MajorX != 0;
    const int majorSign = xMajor ? walk.MajorX : walk.MajorY;
    const std::int64_t majorStart = xMajor ? walk.X : walk.Y;
    const std::int64_t low = xMajor ? box_.Left : box_.Top;
    const std::int64_t high = xMajor ? box_.Right : box_.Bottom;
    // The major coordinate moves by one at every step.
    std::int64_t first = majorSign > 0 ? low - majorStart : majorStart - high;
    std::int64_t last = majorSign > 0 ? high - majorStart : majorStart - low;
    first = std::max<std::int64_t>(first, 0);
    last = std::min<std::int64_t>(last, walk.Count - 1);
    if (first > last)
        return;
    // The error starts below its wrap and grows by at most the wrap at each
    // step, so after n steps the minor coordinate has moved by the whole
    // wraps in Error + n·ErrorStep.
    const Int128 total = Int128(walk.Error) + Int128(first) * walk.ErrorStep;
    const auto moved = static_cast<std::int64_t>(total / walk.ErrorWrap);
    const auto error = static_cast<std::int64_t>(total % walk.ErrorWrap);
    const int x = int(walk.X + walk.MajorX * first + walk.MinorX * moved);
    const int y = int(walk.Y + walk.MajorY * first + walk.MinorY * moved);
    StepWalk(walk, x, y, error, last - first + 1, [&](int px, int py) { SetPixel(px, py, colour); });
}
