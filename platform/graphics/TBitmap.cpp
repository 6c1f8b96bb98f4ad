// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "TBitmap.h"

namespace {

QImage WhiteSurface(int width, int height, DeviceScale scale)
{
    QImage image(int(scale.ToDevice(width)), int(scale.ToDevice(height)), QImage::Format_RGB32);
    image.setDevicePixelRatio(scale.Ratio());
    image.fill(Qt::white);
    return image;
}

} // namespace

TBitmap::TBitmap(int width, int height, DeviceScale scale)
    : canvas_(WhiteSurface(width, height, scale), scale)
{
}
