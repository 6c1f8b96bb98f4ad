// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

// How many device pixels a logical pixel spans along each axis: a whole
// number from 1 to Max. Logical pixel x is device pixels Factor·x to
// Factor·x + Factor − 1.
class DeviceScale final {
public:
    // Beyond this the surface would hold more than 16 device pixels per
    // logical one; a screen with a higher ratio scales the picture up.
    static constexpr int Max = 4;
    // The coordinate range the rasterisers are exact in.
    static constexpr std::int64_t CoordinateLimit = std::int64_t(1) << 60;

    constexpr DeviceScale() = default;
    explicit constexpr DeviceScale(int factor)
        : factor_(std::clamp(factor, 1, Max))
    {
    }

    // The scale that draws a screen of this device pixel ratio at least as
    // finely as its own pixels: a whole ratio as it is, a fractional one
    // rounded up, so that the screen only ever scales the picture down.
    static DeviceScale ForPixelRatio(double ratio)
    {
        // Ratios computed from a screen's DPI can miss a whole number by a
        // rounding error.
        constexpr double Tolerance = 1e-3;
        if (!(ratio > 1.0 + Tolerance))
            return DeviceScale(1);
        return DeviceScale(int(std::min<double>(std::ceil(ratio - Tolerance), Max)));
    }

    constexpr int Factor() const { return factor_; }

    // The device coordinate of a logical one within ±CoordinateLimit,
    // itself kept within that range.
    constexpr std::int64_t ToDevice(std::int64_t logical) const
    {
        return std::clamp(logical * factor_, -CoordinateLimit, CoordinateLimit);
    }
    // The first and last device pixel of logical pixel `logical`.
    constexpr std::int64_t FirstDevicePixel(std::int64_t logical) const { return logical * factor_; }
    constexpr std::int64_t LastDevicePixel(std::int64_t logical) const
    {
        return logical * factor_ + factor_ - 1;
    }

    friend constexpr bool operator==(DeviceScale, DeviceScale) = default;

private:
    int factor_ = 1;
};
