// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "ObjectTable.h"

#include <QImage>

// The redraw's drawing calls issued through plain QPainter, for comparison:
// the same clear, lines, text cells and texts, with round-capped aliased
// pens.
class PainterTick final {
public:
    static void Draw(QImage& surface, const TObjectTable& table, int scale, int width);
};
