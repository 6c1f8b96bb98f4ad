// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "ObjectTable.h"

#include <limits>

namespace {

constexpr std::int32_t FirstAnchorX = 100;
constexpr std::int32_t FirstAnchorY = 100;
constexpr std::int32_t AddedAnchorX = 400;
constexpr std::int32_t AddedAnchorY = 100;
constexpr std::int32_t DeletedAnchorX = 500;
constexpr std::int32_t DeletedAnchorY = 300;

// Endless Deletes from the menu push the counters down; stopping at the
// lowest value keeps them from wrapping round to a huge count.
std::int32_t Decremented(std::int32_t value)
{
    return value == std::numeric_limits<std::int32_t>::min() ? value : value - 1;
}

} // namespace

void TObjectTable::Initialise()
{
    BackColor = clWhite;
    ObjectCount = 1;
    LastIndex = 1;
    PosX.Set(1, FirstAnchorX);
    PosY.Set(1, FirstAnchorY);
}

void TObjectTable::Add()
{
    if (ObjectCount >= MaxObjects)
        return;
    ++ObjectCount;
    ++LastIndex;
    PosX.Set(ObjectCount, AddedAnchorX);
    PosY.Set(ObjectCount, AddedAnchorY);
}

void TObjectTable::Delete(DeleteVariant variant)
{
    ObjectCount = Decremented(ObjectCount);
    LastIndex = Decremented(LastIndex);
    PosX.Set(LastIndex, DeletedAnchorX);
    PosY.Set(LastIndex, DeletedAnchorY);
    if (variant == DeleteVariant::Button && ObjectCount == 0)
        ObjectCount = 1;
}

void TObjectTable::Drag(std::int32_t x, std::int32_t y, TShiftState shift)
{
    if (shift != TShiftState(ssLeft))
        return;
    PosX.Set(ObjectCount, x);
    PosY.Set(ObjectCount, y);
}
