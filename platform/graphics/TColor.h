// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include <QRgb>

#include <cstdint>

// A colour as the drawing code sees it: 0x00BBGGRR for an RGB colour (red in
// the low byte). Values with the high byte 0xFF name a colour of the system
// palette and are resolved when they are used, from SystemColours.
using TColor = std::int32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clWindowText = static_cast<TColor>(0xFF000008u);
inline constexpr TColor clBtnFace = static_cast<TColor>(0xFF00000Fu);

// The system palette's colours as the window half reads them from the
// running application. The defaults are those of Qt's own palette, for
// drawing without a window.
struct SystemColours {
    QRgb WindowText = qRgb(0x00, 0x00, 0x00);
    QRgb BtnFace = qRgb(0xEF, 0xEF, 0xEF);
    friend bool operator==(const SystemColours&, const SystemColours&) = default;
};

// The colour as a Qt RGB value (0xFFRRGGBB). A palette colour whose low
// byte is that of clBtnFace is the button face; every other one is the
// window text. Inline: a redraw converts a colour for each of its
// thousands of records.
inline QRgb ColorToRGB(TColor color, const SystemColours& system = {})
{
    const auto bits = static_cast<std::uint32_t>(color);
    if ((bits & 0xFF000000u) == 0xFF000000u)
        return (bits & 0xFFu) == 0x0Fu ? system.BtnFace : system.WindowText;
    return qRgb(int(bits & 0xFFu), int((bits >> 8) & 0xFFu), int((bits >> 16) & 0xFFu));
}

// The inverse for plain RGB colours: 0xAARRGGBB to 0x00BBGGRR, alpha dropped.
TColor RGBToColor(QRgb rgb);
