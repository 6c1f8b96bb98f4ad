// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>

class PaintedPicture;

// A checkpoint in what one painting paints: its records so far, at the
// moment the mark was taken while they were recorded (PaintedPicture::Mark).
// It belongs to that painting alone, of whatever picture: a mark means
// nothing to any other painting, and it can only be handed back, never
// read or made up. A mark made by default belongs to no painting.
class PaintMark final {
public:
    PaintMark() = default;

    friend bool operator==(const PaintMark&, const PaintMark&) = default;

private:
    friend class PaintedPicture;
    PaintMark(std::uint64_t painting, std::size_t records)
        : painting_(painting)
        , records_(records)
    {
    }

    // Unique among all the paintings of the process; 0 for none.
    std::uint64_t painting_ = 0;
    std::size_t records_ = 0;
};
