// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "Redraw.h"
#include "SysUtils.h"

#include <QString>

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

// The same for texts that every read gives alike: the conversion message
// of the tick's failure, empty when it drew everything.
inline QString PaintedRedrawFailure(TCanvas& canvas, const TObjectTable& table, const QString& scaleText,
                                    const QString& widthText)
{
    try {
        const BoxText scale = [&]() -> const QString& { return scaleText; };
        const BoxText width = [&]() -> const QString& { return widthText; };
        PaintedRedraw(canvas, table, scale, width);
    } catch (const EConvertError& error) {
        return error.Message();
    }
    return {};
}
