// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "Redraw.h"

#include "SysUtils.h"
#include "Thyristor.h"

#include <algorithm>

void Redraw(TCanvas& canvas, const TObjectTable& table, const BoxText& scaleText,
            const BoxText& widthText)
{
    canvas.Brush.Color = table.BackColor;
    canvas.Pen.Color = table.BackColor;
    // A fixed square rather than the surface's size: a surface larger than
    // 1000 pixels keeps what was drawn beyond it.
    canvas.Rectangle(0, 0, 1000, 1000);
    if (table.ObjectCount <= 0)
        return;

    const int last = std::min<int>(table.ObjectCount, MaxObjects);
    for (int i = 1; i <= last; ++i)
        RedrawSymbol(canvas, table, i, scaleText, widthText);
}

void RedrawSymbol(TCanvas& canvas, const TObjectTable& table, int i, const BoxText& scaleText,
                  const BoxText& widthText)
{
    const std::int32_t scale = std::max(StrToInt(scaleText()), 1);
    canvas.Pen.Width = StrToInt(widthText());
    canvas.Pen.Color = table.ObjectColor;
    DrawThyristor(canvas, table.PosX[i], table.PosY[i], scale, i);
}
