// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "Redraw.h"

#include "StrToIntMemo.h"
#include "Thyristor.h"

#include <algorithm>
#include <cassert>

namespace {

// Every symbol reads both boxes again, and within one redraw they mostly
// give the texts they gave the symbol before.
struct BoxConversions {
    StrToIntMemo Scale;
    StrToIntMemo Width;
};

void DrawSymbol(TCanvas& canvas, const TObjectTable& table, int i, const BoxText& scaleText, const BoxText& widthText,
                BoxConversions& conversions)
{
    const std::int32_t scale = std::max(conversions.Scale.Convert(scaleText()), 1);
    canvas.Pen.Width = conversions.Width.Convert(widthText());
    canvas.Pen.Color = table.ObjectColor;
    DrawThyristor(canvas, table.PosX[i], table.PosY[i], scale, i);
}

std::optional<PaintMark> DrawSymbols(TCanvas& canvas, const TObjectTable& table, int first, const BoxText& scaleText,
                                     const BoxText& widthText)
{
    const int last = DrawnSymbols(table);
    std::optional<PaintMark> newest;
    BoxConversions conversions;
    for (int i = first; i <= last; ++i) {
        if (i == last)
            newest = canvas.Mark();
        DrawSymbol(canvas, table, i, scaleText, widthText, conversions);
    }
    return newest;
}

} // namespace

void SetUpRedraw(CanvasProperties& properties, const TObjectTable& table)
{
    properties.Brush.Color = table.BackColor;
    properties.Pen.Color = table.BackColor;
}

std::int32_t DrawnSymbols(const TObjectTable& table)
{
    return std::clamp<std::int32_t>(table.ObjectCount, 0, MaxObjects);
}

std::optional<PaintMark> Redraw(TCanvas& canvas, const TObjectTable& table, const BoxText& scaleText,
                                const BoxText& widthText)
{
    SetUpRedraw(canvas, table);
    // A fixed square rather than the surface's size: a surface larger than
    // 1000 pixels keeps what was drawn beyond it.
    canvas.Rectangle(0, 0, 1000, 1000);
    return DrawSymbols(canvas, table, 1, scaleText, widthText);
}

std::optional<PaintMark> RedrawFrom(TCanvas& canvas, const TObjectTable& table, int first, const BoxText& scaleText,
                                    const BoxText& widthText)
{
    assert(first >= 1 && first <= DrawnSymbols(table) && "RedrawFrom: symbol `first` is not drawn");
    SetUpRedraw(canvas, table);
    return DrawSymbols(canvas, table, first, scaleText, widthText);
}

void RedrawSymbol(TCanvas& canvas, const TObjectTable& table, int i, const BoxText& scaleText, const BoxText& widthText)
{
    BoxConversions conversions;
    DrawSymbol(canvas, table, i, scaleText, widthText, conversions);
}
