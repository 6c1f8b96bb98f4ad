// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QPoint>

// Whether a symbol with a 1-pixel pen and the given scale is drawn at the
// anchor, in the image's coordinates: two points of the lead, one of the
// triangle's back edge, one of the bar.
inline bool SymbolAt(const QImage& image, QPoint anchor, int scale, QRgb colour = qRgb(0, 0, 0))
{
    const int x = anchor.x();
    const int y = anchor.y();
    const QPoint points[] = {{x + 30 * scale, y - scale},
                             {x + 170 * scale, y - scale},
                             {x + 60 * scale, y + 10 * scale},
                             {x + 105 * scale, y + 20 * scale}};
    for (const QPoint point : points) {
        if (!image.valid(point) || image.pixel(point) != colour)
            return false;
    }
    return true;
}
