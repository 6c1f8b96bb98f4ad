// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "CanvasPoint.h"
#include "DeviceScale.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

// A line between logical pixels, at a device scale s, whole or fractional,
// as the device lines that paint it: the one place that turns a line's
// rules into device pixels, as FramedRectangle::FromLogical does for a
// rectangle. Logical pixel x is device pixels D(x) to D(x + 1) − 1, its
// block (see DeviceScale); below, F(v) is the first device pixel of
// logical pixel v, L(v) its last and S(v) its span, and (x1, y1) to
// (x2, y2) the line, every coordinate within ±DeviceScale::CoordinateLimit.
// - A thin line (pen width 0 or 1) running at least as far along x as
//   along y is S(y1) ThinLines one below the other, the first from
//   (F(x1), F(y1)) to (F(x2), F(y2)); when it runs towards smaller x, from
//   L(x1) to L(x2) along x instead. It is one logical pixel thick, its end
//   point left out, and a horizontal one is exactly the blocks of its
//   logical pixels. A steep line is the same with x and y swapped. So a
//   thin line is as many device pixels thick as its first pixel's block,
//   everywhere along it. One with no length draws nothing.
// - A wide line w is the WideLine of the width W of the blocks of the w
//   rows across that it paints at scale 1 at its start (columns for a
//   steep line), from row r = y1 − ⌊w/2⌋: W = F(r + w) − F(r); it runs
//   through the device points F(v − ⌊w/2⌋) + ⌊W/2⌋ of each end's
//   coordinates v. A horizontal one paints exactly the blocks of its rows,
//   with finer slants and round ends.
// At a whole scale k, F(v) = kv, S(v) = k and W = kw; at k = 1 device and
// logical pixels are the same. Every device coordinate is clamped to
// ±DeviceScale::CoordinateLimit.
class ScaledLine final {
public:
    struct Wide {
        CanvasPoint From;
        CanvasPoint To;
        std::int64_t Width;
    };

    // Calls add(from, to) for each device ThinLine of a thin line, in
    // order.
    template <typename Add>
    static void ThinLines(CanvasPoint start, CanvasPoint end, DeviceScale scale, Add add);
    // The device WideLine of a line of that width, above 1.
    static Wide WideLine(CanvasPoint start, CanvasPoint end, Coordinate width, DeviceScale scale)
    {
        const int wholeFactor = scale.WholeFactor();
        return wholeFactor != 0 ? WideOnDevice(start, end, width, WholeBlocks{wholeFactor})
                                : WideOnDevice(start, end, width, RoundedBlocks{scale});
    }

private:
    static Coordinate Clamp(Coordinate value)
    {
        return std::clamp(value, -DeviceScale::CoordinateLimit, DeviceScale::CoordinateLimit);
    }

    // Where the blocks of logical pixels lie in device pixels, for a line's
    // rule to be stated once over both kinds of ratio: at a whole
    // ratio every distance is a multiplication, which a redraw recording
    // thousands of lines should not pay the rounding of a fractional one
    // for, nor a test of the ratio at each of them.
    struct WholeBlocks {
        std::int64_t Factor;

        // F(logical).
        std::int64_t First(Coordinate logical) const { return logical * Factor; }
        // F(to) − F(from).
        std::int64_t Between(Coordinate from, Coordinate to) const { return (to - from) * Factor; }
        // S(logical).
        std::int64_t Span(Coordinate) const { return Factor; }
    };
    struct RoundedBlocks {
        DeviceScale Scale;

        std::int64_t First(Coordinate logical) const { return Scale.FirstDevicePixel(logical); }
        std::int64_t Between(Coordinate from, Coordinate to) const
        {
            return Scale.FirstDevicePixel(to) - Scale.FirstDevicePixel(from);
        }
        std::int64_t Span(Coordinate logical) const { return Scale.Span(logical); }
    };

    // A thin line's device lines, by the blocks of either kind of ratio.
    template <typename Blocks, typename Add>
    static void ThinOnDevice(CanvasPoint start, CanvasPoint end, Blocks blocks, Add add);

    // At scale 1 the line paints w rows across (columns for a steep one)
    // from p − ⌊w/2⌋; the device line of the width of those rows' blocks,
    // at the start, paints the same blocks when its centre lies ⌊W/2⌋
    // below the first of them.
    template <typename Blocks>
    static Wide WideOnDevice(CanvasPoint start, CanvasPoint end, Coordinate width, Blocks blocks)
    {
        const bool xMajor = std::abs(end.X - start.X) >= std::abs(end.Y - start.Y);
        const Coordinate before = width / 2;
        const Coordinate first = (xMajor ? start.Y : start.X) - before;
        const std::int64_t deviceWidth = blocks.Between(first, first + width);
        // At a whole ratio the offset from a coordinate's block to the
        // centre is the same for every coordinate; the whole policy's
        // Between is a multiplication, which the compiler folds into each
        // coordinate's sum.
        const auto centre = [&](Coordinate logical) {
            return Clamp(Clamp(blocks.First(logical)) + (deviceWidth / 2 - blocks.Between(logical - before, logical)));
        };
        return {{centre(start.X), centre(start.Y)}, {centre(end.X), centre(end.Y)}, deviceWidth};
    }
};

template <typename Add>
void ScaledLine::ThinLines(CanvasPoint start, CanvasPoint end, DeviceScale scale, Add add)
{
    const int wholeFactor = scale.WholeFactor();
    if (wholeFactor != 0)
        ThinOnDevice(start, end, WholeBlocks{wholeFactor}, add);
    else
        ThinOnDevice(start, end, RoundedBlocks{scale}, add);
}

template <typename Blocks, typename Add>
void ScaledLine::ThinOnDevice(CanvasPoint start, CanvasPoint end, Blocks blocks, Add add)
{
    if (start == end)
        return;
    // Each device line starts in the start's block and stops where the
    // end's block begins, seen in the direction it runs: from the blocks'
    // first device pixels forwards, from their last ones backwards.
    const bool xMajor = std::abs(end.X - start.X) >= std::abs(end.Y - start.Y);
    const bool backwards = xMajor ? end.X < start.X : end.Y < start.Y;
    const auto first = [&](Coordinate logical) { return Clamp(blocks.First(logical)); };
    const auto along = [&](Coordinate logical) { return first(logical) + (backwards ? blocks.Span(logical) - 1 : 0); };
    const CanvasPoint deviceStart{xMajor ? along(start.X) : first(start.X), xMajor ? first(start.Y) : along(start.Y)};
    const CanvasPoint deviceEnd{xMajor ? along(end.X) : first(end.X), xMajor ? first(end.Y) : along(end.Y)};
    const Coordinate thickness = blocks.Span(xMajor ? start.Y : start.X);
    for (Coordinate shift = 0; shift < thickness; ++shift) {
        const Coordinate offsetX = xMajor ? 0 : shift;
        const Coordinate offsetY = xMajor ? shift : 0;
        add(CanvasPoint{Clamp(deviceStart.X + offsetX), Clamp(deviceStart.Y + offsetY)},
            CanvasPoint{Clamp(deviceEnd.X + offsetX), Clamp(deviceEnd.Y + offsetY)});
    }
}
