// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "TBitmap.h"

TBitmap::TBitmap(int width, int height, DeviceScale scale)
    : image_(width * scale.Factor(), height * scale.Factor(), QImage::Format_RGB32)
    , canvas_(image_, scale)
{
    image_.setDevicePixelRatio(scale.Factor());
    image_.fill(Qt::white);
}
