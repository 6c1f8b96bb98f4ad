// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "ObjectTable.h"
#include "TCanvas.h"

#include <QString>

#include <cstddef>
#include <functional>
#include <vector>

// Reads a box's current text; called again for every symbol.
using BoxText = std::function<QString()>;

// Where each drawn symbol's records begin in what the canvas recorded,
// symbol by symbol from the first one drawn.
using SymbolStarts = std::vector<std::size_t>;

// One timer tick's drawing: clears the surface to the background colour and
// draws every symbol with the scale and line width read from the two boxes.
// Throws EConvertError, leaving the rest undrawn, when a box text is not an
// integer. What it draws is recorded on the canvas; the caller paints it,
// whether the redraw ran to its end or not.
SymbolStarts Redraw(TCanvas& canvas, const TObjectTable& table, const BoxText& scaleText, const BoxText& widthText);

// Redraw's drawing of the symbols from `first` on, which must exist, with
// the canvas set up as the drawing before them leaves it: what a redraw
// would add to a recording of everything before symbol `first`.
SymbolStarts RedrawFrom(TCanvas& canvas, const TObjectTable& table, int first, const BoxText& scaleText,
                        const BoxText& widthText);

// The part of the redraw for symbol i, which must exist: reads both boxes,
// sets the pen and draws the symbol.
void RedrawSymbol(TCanvas& canvas, const TObjectTable& table, int i, const BoxText& scaleText,
                  const BoxText& widthText);
