// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "TBrush.h"
#include "TColor.h"
#include "TFont.h"
#include "TPen.h"

// Everything a canvas draws with, besides where it stands: what each of
// its operations reads, and what stays from one drawing to the next. Held
// as one value so that whatever compares a canvas's state compares all of
// it, a property added here included.
struct CanvasProperties {
    TPen Pen;
    TBrush Brush;
    TFont Font;
    // What the palette colours (clWindowText, clBtnFace) are drawn as; the
    // window that shows the surface keeps it up to date.
    SystemColours SystemPalette;

    friend bool operator==(const CanvasProperties&, const CanvasProperties&) = default;
};
