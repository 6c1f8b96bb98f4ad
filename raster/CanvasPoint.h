// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

// Canvas coordinates are 64-bit so that anchor + offset × scale never wraps.
// Values beyond ±2^60 are clamped to that range before use.
using Coordinate = std::int64_t;

struct CanvasPoint {
    Coordinate X = 0;
    Coordinate Y = 0;
    friend bool operator==(const CanvasPoint&, const CanvasPoint&) = default;
};
