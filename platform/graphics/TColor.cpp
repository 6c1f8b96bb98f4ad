// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "TColor.h"

TColor RGBToColor(QRgb rgb)
{
    return static_cast<TColor>(std::uint32_t(qRed(rgb)) | (std::uint32_t(qGreen(rgb)) << 8)
                               | (std::uint32_t(qBlue(rgb)) << 16));
}
