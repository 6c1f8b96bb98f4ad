// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "TFont.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

constexpr int DefaultPixelSize = 11;

} // namespace

QFont TFont::ToQFont() const
{
    QFont font(Name);
    // A positive height is taken as the pixel size as well.
    const std::int64_t pixelSize = Height < 0 ? -std::int64_t(Height) : Height;
    font.setPixelSize(pixelSize > 0 ? int(std::min<std::int64_t>(pixelSize, INT_MAX)) : DefaultPixelSize);
    // Monochrome glyphs: no grey edges and no colour fringes, so every
    // pixel is either glyph or background.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
    return font;
}
