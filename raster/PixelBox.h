// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cstdint>

// Columns Left..Right and rows Top..Bottom of a surface, all inclusive;
// empty when either range is.
struct PixelBox {
    int Left = 0;
    int Top = 0;
    int Right = -1;
    int Bottom = -1;

    // The part of the box of any 64-bit extent that lies on a surface of
    // the given size.
    static PixelBox Clipped(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom, int width,
                            int height)
    {
        if (width <= 0 || height <= 0)
            return {};
        return {int(std::clamp<std::int64_t>(left, 0, width)), int(std::clamp<std::int64_t>(top, 0, height)),
                int(std::clamp<std::int64_t>(right, -1, width - 1)),
                int(std::clamp<std::int64_t>(bottom, -1, height - 1))};
    }

    bool IsEmpty() const { return Left > Right || Top > Bottom; }

    PixelBox United(const PixelBox& other) const
    {
        if (IsEmpty())
            return other;
        if (other.IsEmpty())
            return *this;
        return {std::min(Left, other.Left), std::min(Top, other.Top), std::max(Right, other.Right),
                std::max(Bottom, other.Bottom)};
    }
};

// Columns First to Last of one row; empty when Last < First.
struct RowSpan {
    int First = 0;
    int Last = -1;
    friend bool operator==(const RowSpan&, const RowSpan&) = default;
};
