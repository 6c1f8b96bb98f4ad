// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "TableModel.h"

#include <limits>

// Resets the counters, the background and slot 1 only; the object colour and the other slots keep
// what they held.
void TableModel::Initialise()
{
    backColour_ = clWhite;
    count_ = 1;
    last_ = 1;
    Write(1, 100, 100);
}

void TableModel::Add()
{
    if (count_ >= 1000)
        return;
    ++count_;
    ++last_;
    // The new position goes to the slot of the count, not of last_; the two differ once a Button
    // deletion has lifted the count from 0 back to 1.
    Write(count_, 400, 100);
}

void TableModel::Delete(DeleteVariant variant)
{
    // The counters stop at the lowest 32-bit value instead of wrapping.
    constexpr std::int64_t lowest = std::numeric_limits<std::int32_t>::min();
    count_ = count_ > lowest ? count_ - 1 : lowest;
    last_ = last_ > lowest ? last_ - 1 : lowest;
    // Writes to the slot last_ names after the decrement: deleting with both counters at 3 puts
    // (500, 300) in slot 2.
    Write(last_, 500, 300);
    // Only a count of exactly 0 is lifted, and last_ stays behind. With the other variant the
    // count goes on below zero.
    if (variant == DeleteVariant::Button && count_ == 0)
        count_ = 1;
}

void TableModel::Drag(std::int32_t x, std::int32_t y, TShiftState shift)
{
    const bool leftAlone = shift.testFlag(ssLeft) && (shift & ~TShiftState(ssLeft)) == TShiftState();
    if (leftAlone)
        Write(count_, x, y);
}

void TableModel::SetColours(TColor object, TColor back)
{
    objectColour_ = object;
    backColour_ = back;
}

void TableModel::Write(std::int64_t slot, std::int32_t x, std::int32_t y)
{
    // The counters can leave the table, so writes beyond it are dropped here.
    if (slot < 1 || slot > 1000)
        return;
    x_[static_cast<std::size_t>(slot)] = x;
    y_[static_cast<std::size_t>(slot)] = y;
}

const char* TableModel::Difference(const TObjectTable& table) const
{
    if (table.ObjectCount != count_)
        return "ObjectCount";
    if (table.LastIndex != last_)
        return "LastIndex";
    if (table.ObjectColor != objectColour_ || table.BackColor != backColour_)
        return "colours";
    for (std::int64_t slot = 1; slot <= 1000; ++slot) {
        if (table.PosX[slot] != x_[static_cast<std::size_t>(slot)]
            || table.PosY[slot] != y_[static_cast<std::size_t>(slot)])
            return "a slot from 1 to 1000";
    }
    // The counters are probed too, since they may themselves point outside the table; those within
    // it were compared above.
    for (const std::int64_t outside : {std::int64_t{0}, std::int64_t{-1}, std::int64_t{1001}, count_, last_,
                                       std::int64_t{std::numeric_limits<std::int32_t>::min()}}) {
        if (outside >= 1 && outside <= 1000)
            continue;
        if (table.PosX[outside] != 0 || table.PosY[outside] != 0)
            return "a slot outside 1 to 1000 reads non-zero";
    }
    return nullptr;
}
