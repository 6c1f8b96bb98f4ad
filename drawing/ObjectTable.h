// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "TColor.h"
#include "TShiftState.h"

#include <algorithm>
#include <array>
#include <cstdint>

inline constexpr int MaxObjects = 1000;

// Anchor coordinates numbered 1 to MaxObjects. Reading any other slot gives
// 0 and writing one changes nothing.
class SlotArray final {
public:
    std::int32_t operator[](std::int64_t slot) const
    {
        return Exists(slot) ? values_[static_cast<std::size_t>(slot - 1)] : 0;
    }
    void Set(std::int64_t slot, std::int32_t value)
    {
        if (Exists(slot))
            values_[static_cast<std::size_t>(slot - 1)] = value;
    }
    static bool Exists(std::int64_t slot) { return slot >= 1 && slot <= MaxObjects; }
    // Whether slots 1 to count hold the same values in both arrays.
    bool SameUpTo(const SlotArray& other, std::int64_t count) const
    {
        const auto slotCount = static_cast<std::size_t>(std::clamp<std::int64_t>(count, 0, MaxObjects));
        return std::equal(values_.begin(), values_.begin() + slotCount, other.values_.begin());
    }
    // The first of slots 1 to count that holds another value in the other
    // array; count + 1 when none does.
    std::int64_t FirstDifferent(const SlotArray& other, std::int64_t count) const
    {
        const auto slotCount = static_cast<std::size_t>(std::clamp<std::int64_t>(count, 0, MaxObjects));
        const auto end = values_.begin() + std::ptrdiff_t(slotCount);
        const auto differs = std::mismatch(values_.begin(), end, other.values_.begin()).first;
        return differs == end ? std::int64_t(slotCount) + 1 : std::int64_t(differs - values_.begin()) + 1;
    }
    friend bool operator==(const SlotArray&, const SlotArray&) = default;

private:
    std::array<std::int32_t, MaxObjects> values_{};
};

enum class DeleteVariant {
    Button, // lifts a count that lands on exactly 0 back to 1
    Menu, // lets the count reach 0 and go below
};

// The whole drawing state: how many symbols there are, where each anchor
// lies, and the two colours.
class TObjectTable final {
public:
    std::int32_t ObjectCount = 0;
    std::int32_t LastIndex = 0;
    TColor ObjectColor = clBlack;
    TColor BackColor = clBlack;
    SlotArray PosX;
    SlotArray PosY;

    void Initialise();
    // Once MaxObjects symbols exist, Add does nothing: the table is full.
    void Add();
    void Delete(DeleteVariant variant);
    // Moves the newest symbol's anchor, for the left button alone.
    void Drag(std::int32_t x, std::int32_t y, TShiftState shift);

    friend bool operator==(const TObjectTable&, const TObjectTable&) = default;
};
