// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "CanvasPoint.h"
#include "Painter.h"

#include <algorithm>

#include <cstdint>

// The one-pixel line. It takes one step per pixel along its major axis (x
// when |dx| >= |dy|, else y), from the start point up to but not including
// the end point, so that in a chain of lines every joint is painted once,
// by the line that starts there. At step k the minor coordinate is the
// exact line's value there, rounded to the nearest integer; an exact half
// goes to the smaller coordinate (up for a flat line, left for a steep one),
// so the pixels do not depend on the direction the line is drawn in.
//
// Only the steps that land on the surface are visited: the first visible
// step is found exactly in 128-bit arithmetic, then the line is stepped
// incrementally, so a line of any length costs its visible pixels.
class ThinLine final {
public:
    ThinLine(CanvasPoint start, CanvasPoint end);

    template <Painter P>
    void Paint(P& painter, std::uint32_t colour) const
    {
        if (painter.IsEmpty())
            return;
        const LineWalk walk = WalkOn(painter.Width(), painter.Height());
        if (walk.Count == 0)
            return;
        if (walk.ErrorStep == 0 && walk.MajorY == 0) {
            const int last = walk.X + walk.MajorX * static_cast<int>(walk.Count - 1);
            painter.FillSpan(walk.Y, std::min(walk.X, last), std::max(walk.X, last), colour);
            return;
        }
        painter.Walk(walk, colour);
    }

private:
    // The range of steps [first, last] whose pixels lie on the surface;
    // empty when first > last.
    struct StepRange {
        std::int64_t First = 0;
        std::int64_t Last = -1;
    };
    StepRange VisibleSteps(int width, int height) const;
    // The steps that land on a surface of that size; none for a line that
    // misses it or has no length.
    LineWalk WalkOn(int width, int height) const;
    bool EndsOnSurface(int width, int height) const;
    // The minor offset of step k: floor((2k·minorLength + bias) / 2·majorLength).
    std::int64_t FirstStepReaching(std::int64_t offset) const;

    bool xMajor_;
    std::int64_t majorStart_;
    std::int64_t minorStart_;
    int majorSign_;
    int minorSign_;
    std::int64_t majorLength_; // number of pixels painted
    std::int64_t minorLength_;
    std::int64_t bias_;
};
