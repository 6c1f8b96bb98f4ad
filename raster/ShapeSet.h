// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "HashTable.h"
#include "PaintRecord.h"

#include <cstddef>
#include <cstdint>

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
    // Two records of the same shape paint exactly the same pixels, in
    // whatever colours. The hash leaves out the mask: records whose shapes
    // are looked up fill spans and have none.
    struct ShapeHash {
        std::size_t operator()(const PaintRecord* record) const
        {
            return HashMix()
                .Add(std::uint64_t(record->Kind))
                .Add(std::uint64_t(record->PenWidth) << 4 | record->WiderSides)
                .Add(std::uint64_t(record->First.X))
                .Add(std::uint64_t(record->First.Y))
                .Add(std::uint64_t(record->Second.X))
                .Add(std::uint64_t(record->Second.Y))
                .Value();
        }
    };
    struct SameShape {
        bool operator()(const PaintRecord* first, const PaintRecord* second) const
        {
            return first->Kind == second->Kind && first->PenWidth == second->PenWidth
                && first->WiderSides == second->WiderSides && first->First == second->First
                && first->Second == second->Second && first->Mask == second->Mask;
        }
    };
    struct Nothing {};
    HashTable<const PaintRecord*, Nothing, ShapeHash, SameShape> shapes_;
};
