// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "DeviceScale.h"
#include "TFont.h"

#include <QPoint>
#include <QString>

#include <cstdint>
#include <vector>

class PixelSurface;

// One text rendered once in one font at one device scale k, in two
// colours: which device pixels of its cell (k × advance by k × font height,
// advance and height in logical pixels) are glyph and which are
// background, plus any glyph pixels that reach outside the cell. The
// glyphs are drawn at k times the font's pixel size, laid out as at
// scale 1.
class TextMask final {
public:
    static TextMask Render(const TFont& font, const QString& text, DeviceScale scale = DeviceScale());

    // In logical pixels.
    int Advance() const { return advance_; }
    int Height() const { return height_; }

    // Paints the cell with its top-left at device pixel (x, y): glyph
    // pixels in the text colour, the rest of the cell in the background
    // colour, clipped at the surface's edges. Painter is PixelSurface or
    // CoverMask.
    template <typename Painter>
    void Paint(Painter& painter, std::int64_t x, std::int64_t y, std::uint32_t textColour,
               std::uint32_t backgroundColour) const;
    void Paint(const PixelSurface& surface, std::int64_t x, std::int64_t y, std::uint32_t textColour,
               std::uint32_t backgroundColour) const
    {
        Paint<const PixelSurface>(surface, x, y, textColour, backgroundColour);
    }

private:
    int advance_ = 0;
    int height_ = 0;
    // The cell in device pixels.
    int cellWidth_ = 0;
    int cellHeight_ = 0;
    // cellWidth_ × cellHeight_ values, all bits set on glyph pixels, so
    // that a row is painted with a branch-free select.
    std::vector<std::uint32_t> glyph_;
    std::vector<QPoint> overhang_;
};
