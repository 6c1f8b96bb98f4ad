// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "DisplayList.h"

#include <QImage>

// A recorded redraw replayed through plain QPainter, for comparison: the
// same rectangles, lines, text cells and texts, with round-capped aliased
// pens and Qt's own text rendering.
class PainterTick final {
public:
    static void Draw(QImage& surface, const DisplayList& list);
};
