// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "TCanvas.h"

#include <QImage>

// An image surface with its canvas, which owns it: created white, kept as
// it is drawn. Its size is in logical pixels; the image holds the device
// pixels of the scale, D(width) × D(height) (see DeviceScale), and carries
// it as its device pixel ratio, so that a painter shows it at its logical
// size.
class TBitmap final {
public:
    TBitmap(int width, int height, DeviceScale scale = DeviceScale());
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    TCanvas& Canvas() { return canvas_; }
    const QImage& Image() const { return canvas_.Surface(); }

private:
    TCanvas canvas_;
};
