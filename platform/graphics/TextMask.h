// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "PixelBox.h"
#include "PixelSurface.h"
#include "TFont.h"

#include <QPoint>
#include <QString>

#include <cstdint>
#include <vector>

// One text rendered once in one font, in two colours: which pixels of its
// cell (advance × font height) are glyph and which are background, plus
// any glyph pixels that reach outside the cell.
class TextMask final {
public:
    static TextMask Render(const TFont& font, const QString& text);

    int Advance() const { return advance_; }
    int Height() const { return height_; }

    // Paints the cell with its top-left at (x, y): glyph pixels in the text
    // colour, the rest of the cell in the background colour, clipped at the
    // surface's edges.
    void Paint(const PixelSurface& surface, std::int64_t x, std::int64_t y,
               std::uint32_t textColour, std::uint32_t backgroundColour) const;
    // A box that holds every pixel Paint at (x, y) paints.
    PixelBox Bounds(const PixelSurface& surface, std::int64_t x, std::int64_t y) const;

private:
    int advance_ = 0;
    int height_ = 0;
    // advance_ × height_ values, all bits set on glyph pixels, so that a
    // row is painted with a branch-free select.
    std::vector<std::uint32_t> glyph_;
    std::vector<QPoint> overhang_;
    // The cell and the overhang, relative to the cell's top-left.
    PixelBox extent_;
};
