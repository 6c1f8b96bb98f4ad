// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "DisplayList.h"

#include <QImage>

// A recorded redraw replayed through cairo on an image surface over the
// same pixels, for comparison: the same rectangles, lines, text cells and
// texts, with round-capped pens and antialiasing off.
class CairoTick final {
public:
    static void Draw(QImage& surface, const DisplayList& list);
};
