// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "ShapeSet.h"

#include <algorithm>
#include <bit>

void ShapeSet::Reset(std::size_t expected)
{
    // At most half full, so that probe sequences stay short.
    const std::size_t capacity = std::bit_ceil(std::max<std::size_t>(2 * expected, 16));
    slots_.assign(capacity, nullptr);
    mask_ = capacity - 1;
}

bool ShapeSet::Insert(const PaintRecord& record)
{
    for (std::size_t slot = record.ShapeHash() & mask_;; slot = (slot + 1) & mask_) {
        const PaintRecord*& entry = slots_[slot];
        if (entry == nullptr) {
            entry = &record;
            return true;
        }
        if (entry->SameShape(record))
            return false;
    }
}
