// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "TextMask.h"

#include "CoverMask.h"
#include "PixelSurface.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

TextMask TextMask::Render(const TFont& font, const QString& text)
{
    const QFont qtFont = font.ToQFont();
    // The metrics of the device that is drawn on, not of the screen.
    QImage probe(1, 1, QImage::Format_RGB32);
    const QFontMetrics metrics(qtFont, &probe);

    TextMask mask;
    mask.advance_ = std::max(metrics.horizontalAdvance(text), 0);
    mask.height_ = std::max(metrics.height(), 0);
    if (text.isEmpty())
        return mask;

    // A margin of a full cell height on every side catches glyphs that
    // reach past the cell, such as italic overhangs or accents.
    const int margin = mask.height_ + 2;
    QImage image(mask.advance_ + 2 * margin, mask.height_ + 2 * margin, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setFont(qtFont);
        painter.setPen(Qt::black);
        painter.drawText(margin, margin + metrics.ascent(), text);
    }

    const QRgb background = qRgb(255, 255, 255);
    mask.glyph_.assign(std::size_t(mask.advance_) * std::size_t(mask.height_), 0);
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (row[x] == background)
                continue;
            const int cellX = x - margin;
            const int cellY = y - margin;
            if (cellX >= 0 && cellX < mask.advance_ && cellY >= 0 && cellY < mask.height_)
                mask.glyph_[std::size_t(cellY) * std::size_t(mask.advance_) + std::size_t(cellX)]
                    = ~std::uint32_t(0);
            else
                mask.overhang_.emplace_back(cellX, cellY);
        }
    }
    return mask;
}

template <typename Painter>
void TextMask::Paint(Painter& painter, std::int64_t x, std::int64_t y, std::uint32_t textColour,
                     std::uint32_t backgroundColour) const
{
    if (painter.IsEmpty())
        return;
    const std::int64_t left = std::max<std::int64_t>(x, 0);
    const std::int64_t right = std::min<std::int64_t>(x + advance_, painter.Width());
    const std::int64_t top = std::max<std::int64_t>(y, 0);
    const std::int64_t bottom = std::min<std::int64_t>(y + height_, painter.Height());
    if (left < right) {
        for (std::int64_t row = top; row < bottom; ++row) {
            const std::uint32_t* glyph
                = glyph_.data() + std::size_t(row - y) * std::size_t(advance_) + std::size_t(left - x);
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

template void TextMask::Paint<const PixelSurface>(const PixelSurface&, std::int64_t, std::int64_t,
                                                  std::uint32_t, std::uint32_t) const;
template void TextMask::Paint<CoverMask>(CoverMask&, std::int64_t, std::int64_t, std::uint32_t,
                                         std::uint32_t) const;
