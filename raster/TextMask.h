// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "DeviceScale.h"
#include "Painter.h"
#include "PixelBox.h"
#include "TextMaskOwner.h"

#include <QFont>
#include <QPoint>
#include <QString>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

// One text rendered once in one font at one device scale s, in two
// colours: which device pixels of its cell (D(advance) by D(font height),
// advance and height in logical pixels, D as in DeviceScale) are glyph and
// which are background, plus any glyph pixels that reach outside the cell.
// The glyphs are drawn at s times the font's pixel size, laid out as at
// scale 1, with the pen and the baseline on whole device pixels (D(ascent)
// below the cell's top). Where the cell lies at logical x, its edges are
// at device D(x) and D(x) + D(advance), which at a fractional scale may be
// one device pixel off D(x + advance): a text's pixels do not depend on
// where it is drawn.
class TextMask final {
public:
    static TextMask Render(const QFont& font, const QString& text, DeviceScale scale = DeviceScale());

    // The text it was rendered from.
    const QString& Text() const { return text_; }
    // In logical pixels.
    int Advance() const { return advance_; }
    int Height() const { return height_; }
    // The device pixels it may paint, relative to the cell's top-left: the
    // cell and whatever reaches out of it.
    PixelBox Extent() const { return extent_; }

    // Paints the cell with its top-left at device pixel (x, y): glyph
    // pixels in the text colour, the rest of the cell in the background
    // colour, clipped at the surface's edges.
    template <Painter P>
    void Paint(P& painter, std::int64_t x, std::int64_t y, std::uint32_t textColour,
               std::uint32_t backgroundColour) const;

private:
    QString text_;
    int advance_ = 0;
    int height_ = 0;
    // The cell in device pixels.
    int cellWidth_ = 0;
    int cellHeight_ = 0;
    // cellWidth_ × cellHeight_ values, all bits set on glyph pixels, so
    // that a row is painted with a branch-free select.
    std::vector<std::uint32_t> glyph_;
    std::vector<QPoint> overhang_;
    PixelBox extent_;
};

template <Painter P>
void TextMask::Paint(P& painter, std::int64_t x, std::int64_t y, std::uint32_t textColour,
                     std::uint32_t backgroundColour) const
{
    if (painter.IsEmpty())
        return;
    const std::int64_t left = std::max<std::int64_t>(x, 0);
    const std::int64_t right = std::min<std::int64_t>(x + cellWidth_, painter.Width());
    const std::int64_t top = std::max<std::int64_t>(y, 0);
    const std::int64_t bottom = std::min<std::int64_t>(y + cellHeight_, painter.Height());
    if (left < right) {
        for (std::int64_t row = top; row < bottom; ++row) {
            const std::uint32_t* glyph
                = glyph_.data() + std::size_t(row - y) * std::size_t(cellWidth_) + std::size_t(left - x);
            painter.SelectSpan(int(row), int(left), int(right - 1), glyph, textColour, backgroundColour);
        }
    }
    for (const QPoint& point : overhang_) {
        const std::int64_t pixelX = x + point.x();
        const std::int64_t pixelY = y + point.y();
        if (pixelX >= 0 && pixelX < painter.Width() && pixelY >= 0 && pixelY < painter.Height())
            painter.SetPixel(int(pixelX), int(pixelY), textColour);
    }
}
