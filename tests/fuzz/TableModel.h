// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "ObjectTable.h"

#include <array>
#include <cstdint>

// What the object table must hold after a sequence of operations, kept with
// 64-bit counters and a plain array so that it shares no code with the
// table. Its one decision beyond the documented steps is the table's own:
// Add does nothing once 1000 symbols exist.
class TableModel final {
public:
    void Initialise();
    void Add();
    void Delete(DeleteVariant variant);
    void Drag(std::int32_t x, std::int32_t y, TShiftState shift);
    void SetColours(TColor object, TColor back);

    // Describes the first difference from the table, or returns nullptr.
    const char* Difference(const TObjectTable& table) const;

    std::int64_t Count() const { return count_; }

private:
    void Write(std::int64_t slot, std::int32_t x, std::int32_t y);

    std::int64_t count_ = 0;
    std::int64_t last_ = 0;
    TColor objectColour_ = clBlack;
    TColor backColour_ = clBlack;
    std::array<std::int32_t, 1001> x_{}; // index 0 unused: slots are 1 to 1000
    std::array<std::int32_t, 1001> y_{};
};
