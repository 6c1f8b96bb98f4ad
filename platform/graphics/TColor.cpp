// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "TColor.h"

QRgb ColorToRGB(TColor color, const SystemColours& system)
{
    const auto bits = static_cast<std::uint32_t>(color);
    if ((bits & 0xFF000000u) == 0xFF000000u)
        return (bits & 0xFFu) == 0x0Fu ? system.BtnFace : system.WindowText;
    return qRgb(int(bits & 0xFFu), int((bits >> 8) & 0xFFu), int((bits >> 16) & 0xFFu));
}

TColor RGBToColor(QRgb rgb)
{
    return static_cast<TColor>(std::uint32_t(qRed(rgb)) | (std::uint32_t(qGreen(rgb)) << 8)
                               | (std::uint32_t(qBlue(rgb)) << 16));
}
