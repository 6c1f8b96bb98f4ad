// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "BoxText.h"
#include "CanvasProperties.h"
#include "ObjectTable.h"
#include "PaintMark.h"
#include "TCanvas.h"

#include <QString>

#include <cstdint>
#include <optional>

// How many symbols a redraw draws when no box fails: symbols 1 to the
// count, at most MaxObjects of them; none when the count is below 1.
std::int32_t DrawnSymbols(const TObjectTable& table);

// What a redraw sets of the canvas's properties before it reads any: the
// brush, which fills the clear and the numbers' cells, and the pen colour of
// the clear. The rest (the pen width, the font, the palette) it reads as
// the last drawing left them; a symbol sets its own pen before it draws.
void SetUpRedraw(CanvasProperties& properties, const TObjectTable& table);

// One timer tick's drawing: clears the surface to the background colour and
// draws every symbol with the scale and line width read from the two boxes.
// Throws EConvertError, leaving the rest undrawn, when a box text is not an
// integer. What it draws is recorded on the canvas; the caller paints it,
// whether the redraw ran to its end or not. Returns where the newest
// symbol's records begin (see TCanvas::Mark), when it drew one.
std::optional<PaintMark> Redraw(TCanvas& canvas, const TObjectTable& table, const BoxText& scaleText,
                                const BoxText& widthText);

// Redraw's drawing of the symbols from `first` on, which must exist, with
// the canvas set up as the drawing before them leaves it: what a redraw
// would add to a recording of everything before symbol `first`.
std::optional<PaintMark> RedrawFrom(TCanvas& canvas, const TObjectTable& table, int first, const BoxText& scaleText,
                                    const BoxText& widthText);

// The part of the redraw for symbol i, which must exist: reads both boxes,
// sets the pen and draws the symbol.
void RedrawSymbol(TCanvas& canvas, const TObjectTable& table, int i, const BoxText& scaleText,
                  const BoxText& widthText);
