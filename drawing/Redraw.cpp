// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "Redraw.h"

#include "SysUtils.h"
#include "Thyristor.h"

#include <algorithm>
#include <cassert>

namespace {

// What the clear leaves set for the symbols: they draw their numbers' cells
// in the background colour.
void SetUpSymbols(TCanvas& canvas, const TObjectTable& table)
{
    canvas.Brush.Color = table.BackColor;
}

SymbolStarts DrawSymbols(TCanvas& canvas, const TObjectTable& table, int first, const BoxText& scaleText,
                         const BoxText& widthText)
{
    SymbolStarts starts;
    const int last = std::min<int>(table.ObjectCount, MaxObjects);
    starts.reserve(std::size_t(std::max(last - first + 1, 0)));
    for (int i = first; i <= last; ++i) {
        starts.push_back(canvas.Recorded().Size());
        RedrawSymbol(canvas, table, i, scaleText, widthText);
    }
    return starts;
}

} // namespace

SymbolStarts Redraw(TCanvas& canvas, const TObjectTable& table, const BoxText& scaleText, const BoxText& widthText)
{
    SetUpSymbols(canvas, table);
    canvas.Pen.Color = table.BackColor;
    // A fixed square rather than the surface's size: a surface larger than
    // 1000 pixels keeps what was drawn beyond it.
    canvas.Rectangle(0, 0, 1000, 1000);
    if (table.ObjectCount <= 0)
        return {};
    return DrawSymbols(canvas, table, 1, scaleText, widthText);
}

SymbolStarts RedrawFrom(TCanvas& canvas, const TObjectTable& table, int first, const BoxText& scaleText,
                        const BoxText& widthText)
{
    assert(first >= 1 && first <= std::min<int>(table.ObjectCount, MaxObjects));
    SetUpSymbols(canvas, table);
    return DrawSymbols(canvas, table, first, scaleText, widthText);
}

void RedrawSymbol(TCanvas& canvas, const TObjectTable& table, int i, const BoxText& scaleText, const BoxText& widthText)
{
    const std::int32_t scale = std::max(StrToInt(scaleText()), 1);
    canvas.Pen.Width = StrToInt(widthText());
    canvas.Pen.Color = table.ObjectColor;
    DrawThyristor(canvas, table.PosX[i], table.PosY[i], scale, i);
}
