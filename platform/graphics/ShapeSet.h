// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "PaintRecord.h"

#include <cstddef>
#include <vector>

// The shapes already painted in one resolution, so that a primitive that
// paints exactly the pixels of a later one, as every symbol of a stack of
// symbols at one place does, costs one look-up. Holds pointers to records
// that must stay where they are until the next Reset.
class ShapeSet final {
public:
    // Empties the set, making room for that many shapes.
    void Reset(std::size_t expected);
    // Adds the record's shape; false when an equal shape is there already.
    bool Insert(const PaintRecord& record);

private:
    std::vector<const PaintRecord*> slots_;
    std::size_t mask_ = 0;
};
