// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "TColor.h"

#include <QGuiApplication>
#include <QPalette>

QRgb ColorToRGB(TColor color)
{
    const auto bits = static_cast<std::uint32_t>(color);
    if ((bits & 0xFF000000u) == 0xFF000000u) {
        const QPalette palette = QGuiApplication::palette();
        switch (bits & 0xFFu) {
        case 0x08: return palette.color(QPalette::WindowText).rgb();
        case 0x0F: return palette.color(QPalette::Window).rgb();
        default: return palette.color(QPalette::WindowText).rgb();
        }
    }
    return qRgb(int(bits & 0xFFu), int((bits >> 8) & 0xFFu), int((bits >> 16) & 0xFFu));
}

TColor RGBToColor(QRgb rgb)
{
    return static_cast<TColor>(std::uint32_t(qRed(rgb)) | (std::uint32_t(qGreen(rgb)) << 8)
                               | (std::uint32_t(qBlue(rgb)) << 16));
}
