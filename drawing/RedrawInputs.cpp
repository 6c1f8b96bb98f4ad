// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "RedrawInputs.h"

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
    penWidth_ = canvas.Pen.Width;
    textColour_ = ColorToRGB(canvas.Font.Color, canvas.SystemPalette);
}

bool RedrawInputs::SameSetUp(const RedrawInputs& other) const
{
    if (penWidth_ != other.penWidth_ || textColour_ != other.textColour_
        || table_->ObjectCount != other.table_->ObjectCount || table_->ObjectColor != other.table_->ObjectColor
        || table_->BackColor != other.table_->BackColor)
        return false;
    // With no symbol the boxes are never read.
    return table_->ObjectCount <= 0 || (scaleText_ == other.scaleText_ && widthText_ == other.widthText_);
}

bool operator==(const RedrawInputs& first, const RedrawInputs& second)
{
    const std::int32_t count = first.table_->ObjectCount;
    // The newest anchor first: a drag moves it and nothing else, and would
    // otherwise be told apart only at the end of the slots.
    return first.SameSetUp(second)
        && (count <= 0
            || (first.table_->PosX[count] == second.table_->PosX[count]
                && first.table_->PosY[count] == second.table_->PosY[count]
                && first.table_->PosX.SameUpTo(second.table_->PosX, count)
                && first.table_->PosY.SameUpTo(second.table_->PosY, count)));
}

bool RedrawInputs::SameButNewest(const RedrawInputs& other) const
{
    const std::int32_t newest = table_->ObjectCount;
    return newest >= 1 && newest <= MaxObjects && SameSetUp(other)
        && table_->PosX.SameUpTo(other.table_->PosX, newest - 1)
        && table_->PosY.SameUpTo(other.table_->PosY, newest - 1);
}
