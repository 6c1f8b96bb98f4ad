// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "TBitmap.h"

TBitmap::TBitmap(int width, int height, DeviceScale scale)
    : image_(int(scale.ToDevice(width)), int(scale.ToDevice(height)), QImage::Format_RGB32)
    , canvas_(image_, scale)
{
    image_.setDevicePixelRatio(scale.Ratio());
    image_.fill(Qt::white);
}
