// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "Redraw.h"

// The redraw as a timer tick runs it, painted whether or not a box text
// fails, as the program's tick paints it.
inline void PaintedRedraw(TCanvas& canvas, const TObjectTable& table, const BoxText& scaleText,
                          const BoxText& widthText)
{
    try {
        Redraw(canvas, table, scaleText, widthText);
    } catch (...) {
        canvas.Paint();
        throw;
    }
    canvas.Paint();
}
