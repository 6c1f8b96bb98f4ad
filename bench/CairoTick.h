// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "ObjectTable.h"

#include <QImage>

// The redraw's drawing calls issued through cairo on an image surface over
// the same pixels, for comparison: the same clear, lines, text cells and
// texts, with round-capped pens and antialiasing off.
class CairoTick final {
public:
    static void Draw(QImage& surface, const TObjectTable& table, int scale, int width);
};
