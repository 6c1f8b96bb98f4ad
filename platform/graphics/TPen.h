// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "TColor.h"

// A pen width that ignores negative assignments, so `Pen.Width = w` with a
// negative w keeps the width the pen already had. 0 and 1 both draw the
// thinnest, one-pixel line.
class TPenWidth final {
public:
    TPenWidth& operator=(int width)
    {
        if (width >= 0)
            value_ = width;
        return *this;
    }
    operator int() const { return value_; }
    friend bool operator==(const TPenWidth&, const TPenWidth&) = default;

private:
    int value_ = 1;
};

class TPen final {
public:
    TColor Color = clBlack;
    TPenWidth Width;

    friend bool operator==(const TPen&, const TPen&) = default;
};
