// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "ObjectTable.h"
#include "TCanvas.h"

#include <QString>

#include <functional>

// Reads a box's current text; called again for every symbol.
using BoxText = std::function<QString()>;

// One timer tick's drawing: clears the surface to the background colour and
// draws every symbol with the scale and line width read from the two boxes.
// Throws EConvertError, leaving the rest undrawn, when a box text is not an
// integer. What it draws is recorded on the canvas; the caller paints it,
// whether the redraw ran to its end or not.
void Redraw(TCanvas& canvas, const TObjectTable& table, const BoxText& scaleText,
            const BoxText& widthText);

// The part of the redraw for symbol i, which must exist: reads both boxes,
// sets the pen and draws the symbol.
void RedrawSymbol(TCanvas& canvas, const TObjectTable& table, int i, const BoxText& scaleText,
                  const BoxText& widthText);
