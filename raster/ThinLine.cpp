// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "ThinLine.h"

#include "WideInteger.h"

#include <algorithm>
#include <cstdlib>

ThinLine::ThinLine(CanvasPoint start, CanvasPoint end)
{
    const std::int64_t dx = end.X - start.X;
    const std::int64_t dy = end.Y - start.Y;
    xMajor_ = std::abs(dx) >= std::abs(dy);
    const std::int64_t majorDelta = xMajor_ ? dx : dy;
    const std::int64_t minorDelta = xMajor_ ? dy : dx;
    majorStart_ = xMajor_ ? start.X : start.Y;
    minorStart_ = xMajor_ ? start.Y : start.X;
    majorSign_ = majorDelta < 0 ? -1 : 1;
    minorSign_ = minorDelta < 0 ? -1 : 1;
    majorLength_ = std::abs(majorDelta);
    minorLength_ = std::abs(minorDelta);
    // Rounding half down in surface coordinates is rounding half towards
    // the start when the minor coordinate grows, and away from it otherwise.
    bias_ = minorSign_ > 0 ? majorLength_ - 1 : majorLength_;
}

std::int64_t ThinLine::FirstStepReaching(std::int64_t offset) const
{
    if (offset <= 0)
        return 0;
    if (minorLength_ == 0)
        return majorLength_;
    const Int128 needed = Int128(2) * majorLength_ * offset - bias_;
    const Int128 step = WideInteger::CeilDivide(needed, Int128(2) * minorLength_);
    return static_cast<std::int64_t>(std::min<Int128>(step, majorLength_));
}

bool ThinLine::EndsOnSurface(int width, int height) const
{
    const std::int64_t majorSize = xMajor_ ? width : height;
    const std::int64_t minorSize = xMajor_ ? height : width;
    const std::int64_t majorEnd = majorStart_ + majorSign_ * majorLength_;
    const std::int64_t minorEnd = minorStart_ + minorSign_ * minorLength_;
    const auto inside = [](std::int64_t value, std::int64_t size) { return value >= 0 && value < size; };
    return inside(majorStart_, majorSize) && inside(majorEnd, majorSize) && inside(minorStart_, minorSize)
        && inside(minorEnd, minorSize);
}

ThinLine::StepRange ThinLine::VisibleSteps(int width, int height) const
{
    const std::int64_t majorSize = xMajor_ ? width : height;
    const std::int64_t minorSize = xMajor_ ? height : width;

    StepRange range{0, majorLength_ - 1};
    if (majorSign_ > 0) {
        range.First = std::max(range.First, -majorStart_);
        range.Last = std::min(range.Last, majorSize - 1 - majorStart_);
    } else {
        range.First = std::max(range.First, majorStart_ - majorSize + 1);
        range.Last = std::min(range.Last, majorStart_);
    }
    // The minor offset never decreases along the line, so the steps whose
    // minor coordinate is on the surface form one range too.
    const std::int64_t lowestOffset = minorSign_ > 0 ? -minorStart_ : minorStart_ - minorSize + 1;
    const std::int64_t highestOffset = minorSign_ > 0 ? minorSize - 1 - minorStart_ : minorStart_;
    if (highestOffset < 0)
        return {};
    range.First = std::max(range.First, FirstStepReaching(lowestOffset));
    range.Last = std::min(range.Last, FirstStepReaching(highestOffset + 1) - 1);
    return range;
}

LineWalk ThinLine::WalkOn(int width, int height) const
{
    if (majorLength_ == 0)
        return {};
    // A line with both ends on the surface stays inside their bounding box.
    const StepRange steps = EndsOnSurface(width, height) ? StepRange{0, majorLength_ - 1} : VisibleSteps(width, height);
    if (steps.First > steps.Last)
        return {};

    const Int128 twoMajor = Int128(2) * majorLength_;
    std::int64_t offset = 0;
    // Below 2^62, and stays so: the sum with 2·minorLength fits in 63 bits.
    std::int64_t error = bias_;
    if (steps.First > 0) {
        const Int128 numerator = Int128(2) * steps.First * minorLength_ + bias_;
        offset = static_cast<std::int64_t>(numerator / twoMajor);
        error = static_cast<std::int64_t>(numerator % twoMajor);
    }

    const std::int64_t major = majorStart_ + majorSign_ * steps.First;
    const std::int64_t minor = minorStart_ + minorSign_ * offset;
    LineWalk walk;
    walk.X = static_cast<int>(xMajor_ ? major : minor);
    walk.Y = static_cast<int>(xMajor_ ? minor : major);
    walk.MajorX = xMajor_ ? majorSign_ : 0;
    walk.MajorY = xMajor_ ? 0 : majorSign_;
    walk.MinorX = xMajor_ ? 0 : minorSign_;
    walk.MinorY = xMajor_ ? minorSign_ : 0;
    walk.Count = steps.Last - steps.First + 1;
    walk.Error = error;
    walk.ErrorStep = 2 * minorLength_;
    walk.ErrorWrap = static_cast<std::int64_t>(twoMajor);
    return walk;
}
