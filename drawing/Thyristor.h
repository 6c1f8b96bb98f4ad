// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "TCanvas.h"

// Draws symbol number n with its anchor at (x, y) and scale s (at least 1),
// using the canvas's pen, brush and font as the caller left them.
void DrawThyristor(TCanvas& canvas, Coordinate x, Coordinate y, Coordinate s, int n);
