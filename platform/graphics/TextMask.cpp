// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "TextMask.h"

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
    if (mask.advance_ > 0 && mask.height_ > 0)
        mask.extent_ = {0, 0, mask.advance_ - 1, mask.height_ - 1};
    for (const QPoint& point : mask.overhang_)
        mask.extent_ = mask.extent_.United({point.x(), point.y(), point.x(), point.y()});
    return mask;
}

PixelBox TextMask::Bounds(const PixelSurface& surface, std::int64_t x, std::int64_t y) const
{
    if (extent_.IsEmpty())
        return {};
    return PixelBox::Clipped(x + extent_.Left, y + extent_.Top, x + extent_.Right, y + extent_.Bottom,
                             surface.Width(), surface.Height());
}

void TextMask::Paint(const PixelSurface& surface, std::int64_t x, std::int64_t y,
                     std::uint32_t textColour, std::uint32_t backgroundColour) const
{
    if (surface.IsEmpty())
        return;
    const std::int64_t left = std::max<std::int64_t>(x, 0);
    const std::int64_t right = std::min<std::int64_t>(x + advance_, surface.Width());
    const std::int64_t top = std::max<std::int64_t>(y, 0);
    const std::int64_t bottom = std::min<std::int64_t>(y + height_, surface.Height());
    if (left < right) {
        const auto columns = static_cast<std::size_t>(right - left);
        for (std::int64_t row = top; row < bottom; ++row) {
            std::uint32_t* target = surface.Pixel(int(left), int(row));
            const std::uint32_t* glyph
                = glyph_.data() + std::size_t(row - y) * std::size_t(advance_) + std::size_t(left - x);
            PixelRun::Select(target, glyph, columns, textColour, backgroundColour);
        }
    }
    for (const QPoint& point : overhang_) {
        const std::int64_t pixelX = x + point.x();
        const std::int64_t pixelY = y + point.y();
        if (pixelX >= 0 && pixelX < surface.Width() && pixelY >= 0 && pixelY < surface.Height())
            *surface.Pixel(int(pixelX), int(pixelY)) = textColour;
    }
}
