// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "Designation.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

// Draws a number once into a small image of its own, then compares that image pixel by pixel with
// a cell of a larger picture. The text is measured before the image is made, and antialiasing is
// off so that each pixel is either glyph or background.
Designation::Designation(int number)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
    const QString text = QString::number(number);
    QImage device(1, 1, QImage::Format_RGB32);
    const QFontMetrics metrics(font, &device);
    glyphs_ = QImage(std::max(metrics.horizontalAdvance(text), 1), std::max(metrics.height(), 1), QImage::Format_RGB32);
    glyphs_.fill(Qt::white);
    QPainter painter(&glyphs_);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // drawText places the baseline, so the ascent puts the top of the text cell at row 0.
    painter.drawText(0, metrics.ascent(), text);
}

bool Designation::ShownAt(const QImage& picture, QPoint cell, QRgb text, QRgb background, QRgb lines) const
{
    for (int y = 0; y < glyphs_.height(); ++y) {
        for (int x = 0; x < glyphs_.width(); ++x) {
            const QPoint at = cell + QPoint(x, y);
            if (!picture.valid(at))
                return false;
            const QRgb shown = picture.pixel(at);
            // A line pixel passes whatever lies beneath, so the line colour must differ from the
            // other two for the comparison to tell anything.
            if (shown == lines)
                continue;
            const bool glyph = glyphs_.pixel(x, y) != qRgb(255, 255, 255);
            if (shown != (glyph ? text : background))
                return false;
        }
    }
    return true;
}
