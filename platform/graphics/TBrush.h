// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "TColor.h"

// Always a solid brush: it fills rectangles and text cells.
class TBrush final {
public:
    TColor Color = clWhite;

    friend bool operator==(const TBrush&, const TBrush&) = default;
};
