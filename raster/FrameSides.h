// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "CanvasPoint.h"

#include <cstdint>

// The widths of a framed rectangle's four sides in device pixels, each at
// least 1 (see FramedRectangle). At a whole device scale they are equal; at
// a fractional one they may differ, by one at most.
struct FrameSides {
    Coordinate Left;
    Coordinate Top;
    Coordinate Right;
    Coordinate Bottom;

    static FrameSides Uniform(Coordinate width) { return {width, width, width, width}; }
    // As a display record keeps them: the thinnest width, and a bit for each
    // side one wider (left, top, right, bottom from bit 0 on).
    static FrameSides FromThinnest(Coordinate thinnest, std::uint8_t widerSides);
    Coordinate Thinnest() const;
    std::uint8_t WiderSides() const;

    friend bool operator==(const FrameSides&, const FrameSides&) = default;
};
