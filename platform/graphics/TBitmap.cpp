// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "TBitmap.h"

TBitmap::TBitmap(int width, int height)
    : image_(width, height, QImage::Format_RGB32)
    , canvas_(image_)
{
    image_.fill(Qt::white);
}
