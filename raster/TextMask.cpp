// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "TextMask.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTransform>

#include <algorithm>

TextMask TextMask::Render(const QFont& qtFont, const QString& text, DeviceScale scale)
{
    // The metrics of the device that is drawn on, not of the screen. The
    // cell keeps them at every scale, so that a text takes the same
    // logical place however finely it is drawn.
    QImage probe(1, 1, QImage::Format_RGB32);
    const QFontMetrics metrics(qtFont, &probe);

    TextMask mask;
    // A copy of its own: the text may share a buffer that its maker frees.
    mask.text_ = QString(text.constData(), text.size());
    mask.advance_ = std::max(metrics.horizontalAdvance(text), 0);
    mask.height_ = std::max(metrics.height(), 0);
    mask.cellWidth_ = int(scale.ToDevice(mask.advance_));
    mask.cellHeight_ = int(scale.ToDevice(mask.height_));
    if (text.isEmpty())
        return mask;

    // A margin of a full cell height on every side catches glyphs that
    // reach past the cell, such as italic overhangs or accents. Painted in
    // logical coordinates on an image of the device scale, the glyphs are
    // rasterised at the device's size. The pen starts on a whole device
    // pixel and so does the baseline, ascent device pixels below the
    // cell's top, so that every scale renders the same glyph shapes
    // wherever the text lies.
    const int margin = mask.height_ + 2;
    const int deviceMargin = int(scale.ToDevice(margin));
    QImage image(int(scale.ToDevice(mask.advance_)) + 2 * deviceMargin,
                 int(scale.ToDevice(mask.height_)) + 2 * deviceMargin, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The glyphs' origin in device pixels, the scale applied to the
        // glyphs alone: positions given in logical pixels would be rounded
        // to whole logical ones first.
        QPainter painter(&image);
        const double ratio = scale.Ratio();
        painter.setTransform(
            QTransform(ratio, 0, 0, ratio, deviceMargin, double(deviceMargin + scale.ToDevice(metrics.ascent()))));
        painter.setFont(qtFont);
        painter.setPen(Qt::black);
        painter.drawText(QPointF(0, 0), text);
    }

    // Every pixel the glyphs touch at all counts as glyph, so the mask has
    // two colours even where the renderer would shade an edge.
    const QRgb background = qRgb(255, 255, 255);
    mask.glyph_.assign(std::size_t(mask.cellWidth_) * std::size_t(mask.cellHeight_), 0);
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (row[x] == background)
                continue;
            const int cellX = x - deviceMargin;
            const int cellY = y - deviceMargin;
            if (cellX >= 0 && cellX < mask.cellWidth_ && cellY >= 0 && cellY < mask.cellHeight_)
                mask.glyph_[std::size_t(cellY) * std::size_t(mask.cellWidth_) + std::size_t(cellX)] = ~std::uint32_t(0);
            else
                mask.overhang_.emplace_back(cellX, cellY);
        }
    }
    mask.extent_ = PixelBox{0, 0, mask.cellWidth_ - 1, mask.cellHeight_ - 1};
    for (const QPoint& point : mask.overhang_)
        mask.extent_ = mask.extent_.United(PixelBox{point.x(), point.y(), point.x(), point.y()});
    return mask;
}
