// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "TextMask.h"

#include "CoverMask.h"
#include "PixelSurface.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

TextMask TextMask::Render(const TFont& font, const QString& text, DeviceScale scale)
{
    const QFont qtFont = font.ToQFont();
    // The metrics of the device that is drawn on, not of the screen. The
    // cell keeps them at every scale, so that a text takes the same
    // logical place however finely it is drawn.
    QImage probe(1, 1, QImage::Format_RGB32);
    const QFontMetrics metrics(qtFont, &probe);
    const int factor = scale.Factor();

    TextMask mask;
    mask.advance_ = std::max(metrics.horizontalAdvance(text), 0);
    mask.height_ = std::max(metrics.height(), 0);
    mask.cellWidth_ = mask.advance_ * factor;
    mask.cellHeight_ = mask.height_ * factor;
    if (text.isEmpty())
        return mask;

    // A margin of a full cell height on every side catches glyphs that
    // reach past the cell, such as italic overhangs or accents. Painted in
    // logical coordinates on an image of the device scale, the glyphs are
    // rasterised at the device's size.
    const int margin = mask.height_ + 2;
    QImage image((mask.advance_ + 2 * margin) * factor, (mask.height_ + 2 * margin) * factor,
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(factor);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setFont(qtFont);
        painter.setPen(Qt::black);
        painter.drawText(margin, margin + metrics.ascent(), text);
    }

    const QRgb background = qRgb(255, 255, 255);
    const int deviceMargin = margin * factor;
    mask.glyph_.assign(std::size_t(mask.cellWidth_) * std::size_t(mask.cellHeight_), 0);
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (row[x] == background)
                continue;
            const int cellX = x - deviceMargin;
            const int cellY = y - deviceMargin;
            if (cellX >= 0 && cellX < mask.cellWidth_ && cellY >= 0 && cellY < mask.cellHeight_)
                mask.glyph_[std::size_t(cellY) * std::size_t(mask.cellWidth_) + std::size_t(cellX)]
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

template void TextMask::Paint<const PixelSurface>(const PixelSurface&, std::int64_t, std::int64_t,
                                                  std::uint32_t, std::uint32_t) const;
template void TextMask::Paint<CoverMask>(CoverMask&, std::int64_t, std::int64_t, std::uint32_t,
                                         std::uint32_t) const;
