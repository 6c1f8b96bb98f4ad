// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "HashTable.h"
#include "PaintRecord.h"

#include <cstddef>

// The shapes already painted in one resolution, so that a record that
// paints exactly the pixels of a later one, as every symbol of a stack of
// symbols at one place does, costs one look-up. Holds pointers to records
// that must stay where they are until the next Clear.
class ShapeSet final {
public:
    // Empties the set, making room for that many shapes.
    void Clear(std::size_t expected) { shapes_.Clear(expected); }
    // Adds the record's shape; false when an equal shape is there already.
    bool Insert(const PaintRecord& record) { return shapes_.Insert(&record).second; }
    std::size_t Size() const { return shapes_.Size(); }

private:
    struct ShapeHash {
        std::size_t operator()(const PaintRecord* record) const { return record->ShapeHash(); }
    };
    struct SameShape {
        bool operator()(const PaintRecord* first, const PaintRecord* second) const
        {
            return first->SameShape(*second);
        }
    };
    struct Nothing {};
    HashTable<const PaintRecord*, Nothing, ShapeHash, SameShape> shapes_;
};
