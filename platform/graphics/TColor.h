// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include <QRgb>

#include <cstdint>

// A colour as the drawing code sees it: 0x00BBGGRR for an RGB colour (red in
// the low byte). Values with the high byte 0xFF name a colour of the system
// palette and are resolved when they are used.
using TColor = std::int32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clWindowText = static_cast<TColor>(0xFF000008u);
inline constexpr TColor clBtnFace = static_cast<TColor>(0xFF00000Fu);

// The colour as a Qt RGB value (0xFFRRGGBB); palette colours come from the
// application's current palette.
QRgb ColorToRGB(TColor color);

// The inverse for plain RGB colours: 0xAARRGGBB to 0x00BBGGRR, alpha dropped.
TColor RGBToColor(QRgb rgb);
