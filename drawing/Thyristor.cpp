// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "Thyristor.h"

#include "DecimalText.h"

void DrawThyristor(TCanvas& canvas, Coordinate x, Coordinate y, Coordinate s, int n)
{
    // The number goes first so that the lines stay visible over a long one.
    canvas.TextOut(x + 50 * s, y - 30 * s, DecimalText(n).View());

    canvas.MoveTo(x + 20 * s, y - s);
    canvas.LineTo(x + 180 * s, y - s);

    canvas.MoveTo(x + 60 * s, y + 30 * s);
    canvas.LineTo(x + 60 * s, y - 30 * s);
    canvas.LineTo(x + 105 * s, y - s);
    canvas.LineTo(x + 60 * s, y + 30 * s);

    canvas.MoveTo(x + 105 * s, y + 30 * s);
    canvas.LineTo(x + 105 * s, y - 30 * s);

    canvas.MoveTo(x + 105 * s, y + 30 * s);
    canvas.LineTo(x + 155 * s, y + 40 * s);

    canvas.TextOut(x + 30 * s, y - 30 * s, QStringLiteral("VD"));
}
