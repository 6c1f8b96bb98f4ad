// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

// How many device pixels a logical pixel spans along each axis: a ratio s
// from 1 to Max in steps of 1/Steps, whole or not. Logical coordinate v
// lies at device coordinate D(v) = floor(s·v + 1/2), s·v rounded to the
// nearest whole device pixel, halves upwards; logical pixel x is device
// pixels D(x) to D(x + 1) − 1. So every logical pixel covers whole device
// pixels, with its edges at the rounded device positions, and nothing of a
// logical pixel is ever shared with another: at a fractional ratio some
// logical pixels span ⌊s⌋ device pixels and others ⌈s⌉, in a pattern fixed
// by where they lie. At a whole ratio k, D(v) = k·v and every logical pixel
// is a k × k block.
//
// Pixel tables of D(x) for x = 0, 1, 2, ... (the spans repeat):
//
//   s = 1.25   D: 0 1 3 4 5 6 8 9 10 ...   spans: 1 2 1 1  1 2 1 1 ...
//   s = 1.5    D: 0 2 3 5 6 8 9 ...        spans: 2 1 2 1 ...
//   s = 1.75   D: 0 2 4 5 7 9 11 12 ...    spans: 2 2 1 2  2 2 1 2 ...
//   s = 2      D: 0 2 4 6 ...              spans: 2 2 2 ...
//
// So a one-pixel horizontal line along logical row y, or a rectangle's
// edge there, covers these device rows:
//
//   y           0     1     2     3     4     5
//   s = 1.25    0     1–2   3     4     5     6–7
//   s = 1.5     0–1   2     3–4   5     6–7   8
class DeviceScale final {
public:
    // Beyond this the surface would hold more than 16 device pixels per
    // logical one; a screen with a higher ratio scales the picture up.
    static constexpr int Max = 4;
    // The ratio's resolution: a multiple of Windows' 96 dots per inch, so
    // that every LogPixels setting is exact, and of 10 and 16, so that
    // scale factors in tenths or sixteenths are too. Any other ratio is
    // drawn at the nearest step, which may leave the surface a device
    // pixel off the screen's idea of its size at the far edge.
    static constexpr int Steps = 480;
    // The coordinate range the rasterisers are exact in.
    static constexpr std::int64_t CoordinateLimit = std::int64_t(1) << 60;

    constexpr DeviceScale() = default;
    // A whole ratio.
    explicit constexpr DeviceScale(int factor)
        : steps_(std::clamp(factor, 1, Max) * Steps)
        , wholeFactor_(std::clamp(factor, 1, Max))
    {
    }

    // The ratio numerator / denominator, to the nearest step, within 1 to
    // Max.
    static constexpr DeviceScale Fraction(int numerator, int denominator)
    {
        DeviceScale scale;
        const std::int64_t rounded = denominator > 0
            ? (std::int64_t(numerator) * Steps * 2 + denominator) / (std::int64_t(denominator) * 2)
            : 0;
        scale.SetSteps(int(std::clamp<std::int64_t>(rounded, Steps, std::int64_t(Max) * Steps)));
        return scale;
    }

    // The scale that draws a screen of this device pixel ratio at its own
    // pixels: the ratio itself, to the nearest step, within 1 to Max.
    static DeviceScale ForPixelRatio(double ratio)
    {
        if (!(ratio > 1.0))
            return DeviceScale(1);
        if (!(ratio < Max))
            return DeviceScale(Max);
        DeviceScale scale;
        scale.SetSteps(std::clamp(int(std::lround(ratio * Steps)), Steps, Max * Steps));
        return scale;
    }

    // The ratio rounded up: the most device pixels a logical pixel spans
    // along an axis.
    constexpr int Factor() const { return (steps_ + Steps - 1) / Steps; }
    constexpr bool IsWhole() const { return wholeFactor_ != 0; }
    // The ratio when it is whole, otherwise 0: what code that is cheaper
    // at a whole ratio picks its way by, once, rather than per pixel.
    constexpr int WholeFactor() const { return wholeFactor_; }
    // The ratio in steps of 1/Steps, which tells scales apart exactly.
    constexpr int InSteps() const { return steps_; }
    // As a device pixel ratio for Qt.
    constexpr double Ratio() const { return double(steps_) / Steps; }

    // D(logical) within ±CoordinateLimit, for logical values within it.
    constexpr std::int64_t ToDevice(std::int64_t logical) const
    {
        return std::clamp(Rounded(logical), -CoordinateLimit, CoordinateLimit);
    }
    // The first and last device pixel of logical pixel `logical`.
    constexpr std::int64_t FirstDevicePixel(std::int64_t logical) const { return Rounded(logical); }
    constexpr std::int64_t LastDevicePixel(std::int64_t logical) const { return Rounded(logical + 1) - 1; }
    // How many device pixels logical pixel `logical` spans along an axis:
    // ⌊s⌋ or ⌈s⌉.
    constexpr std::int64_t Span(std::int64_t logical) const { return Rounded(logical + 1) - Rounded(logical); }
    // The logical pixel that device pixel `device` belongs to.
    constexpr std::int64_t LogicalPixelOf(std::int64_t device) const
    {
        // At a whole ratio k, the block that holds the device pixel;
        // asked for every rectangle of every change shown.
        if (wholeFactor_ != 0)
            return FloorDivide(device, wholeFactor_);
        // Whole steps of the ratio are Steps logical pixels; within the
        // rest, the largest x with D(x) <= rest, that is, with
        // steps·x < (rest + 1/2)·Steps.
        const std::int64_t whole = FloorDivide(device, steps_);
        const std::int64_t rest = device - whole * steps_;
        return whole * Steps + CeilDivide(2 * rest * Steps + Steps, 2 * std::int64_t(steps_)) - 1;
    }

    friend constexpr bool operator==(DeviceScale, DeviceScale) = default;

private:
    static constexpr std::int64_t FloorDivide(std::int64_t value, std::int64_t divisor)
    {
        const std::int64_t quotient = value / divisor;
        return quotient * divisor > value ? quotient - 1 : quotient;
    }
    static constexpr std::int64_t CeilDivide(std::int64_t value, std::int64_t divisor)
    {
        return -FloorDivide(-value, divisor);
    }
    constexpr void SetSteps(int steps)
    {
        steps_ = steps;
        wholeFactor_ = steps % Steps == 0 ? steps / Steps : 0;
    }
    // floor(s·v + 1/2) without overflow for |v| below 2^61. At a whole
    // ratio k that is k·v, which a redraw asks for some ten times per line
    // it records; the rest, worked out the long way, stays out of line so
    // that this is small enough to inline into every caller.
    constexpr std::int64_t Rounded(std::int64_t logical) const
    {
        return wholeFactor_ != 0 ? logical * wholeFactor_ : RoundedFractional(logical);
    }
    // The same at a ratio that is not whole: the whole steps of v scale
    // exactly, the rest is rounded.
    std::int64_t RoundedFractional(std::int64_t logical) const;

    int steps_ = Steps;
    // The ratio when it is whole, otherwise 0.
    int wholeFactor_ = 1;
};
