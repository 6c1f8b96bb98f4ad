// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "RedrawInputs.h"

#include "Redraw.h"

#include <algorithm>

RedrawInputs RedrawInputs::Of(const TCanvas& canvas, const TObjectTable& table, const QString& scaleText,
                              const QString& widthText)
{
    RedrawInputs inputs;
    inputs.ReadAgain(canvas, table, scaleText, widthText);
    return inputs;
}

void RedrawInputs::ReadAgain(const TCanvas& canvas, const TObjectTable& table, const QString& scaleText,
                             const QString& widthText)
{
    if (table_)
        *table_ = table;
    else
        table_ = std::make_unique<TObjectTable>(table);
    scaleText_ = scaleText;
    widthText_ = widthText;
    // As the redraw will find them once it has set up the canvas: what it
    // sets first cannot carry a change from the tick before.
    canvas_ = canvas.Properties();
    SetUpRedraw(canvas_, table);
    scale_ = canvas.Scale();
}

bool RedrawInputs::SameSetUp(const RedrawInputs& other) const
{
    if (table_->ObjectCount != other.table_->ObjectCount || table_->ObjectColor != other.table_->ObjectColor
        || table_->BackColor != other.table_->BackColor || !(canvas_ == other.canvas_) || scale_ != other.scale_)
        return false;
    // With no symbol the boxes are never read.
    return DrawnSymbols(*table_) == 0 || (scaleText_ == other.scaleText_ && widthText_ == other.widthText_);
}

bool operator==(const RedrawInputs& first, const RedrawInputs& second)
{
    const std::int32_t count = DrawnSymbols(*first.table_);
    // The newest anchor first: a drag moves it and nothing else, and would
    // otherwise be told apart only at the end of the slots.
    return first.SameSetUp(second)
        && (count == 0
            || (first.table_->PosX[count] == second.table_->PosX[count]
                && first.table_->PosY[count] == second.table_->PosY[count]
                && first.table_->PosX.SameUpTo(second.table_->PosX, count)
                && first.table_->PosY.SameUpTo(second.table_->PosY, count)));
}

bool RedrawInputs::SameButNewest(const RedrawInputs& other) const
{
    const std::int32_t newest = DrawnSymbols(*table_);
    return newest >= 1 && newest == table_->ObjectCount && SameSetUp(other)
        && table_->PosX.SameUpTo(other.table_->PosX, newest - 1)
        && table_->PosY.SameUpTo(other.table_->PosY, newest - 1);
}

std::int32_t RedrawInputs::FirstMoved(std::int32_t drawn, const RedrawInputs& before, std::int32_t drawnBefore) const
{
    const std::int32_t common = std::min(drawn, drawnBefore);
    return std::int32_t(std::min(table_->PosX.FirstDifferent(before.table_->PosX, common),
                                 table_->PosY.FirstDifferent(before.table_->PosY, common)));
}
