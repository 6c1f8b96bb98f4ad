// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QPoint>
#include <QRgb>
#include <QString>

// A symbol's number as the program writes it: the surface's default font,
// 11 pixels high, in exactly two colours. Comparing it with the picture
// tells whether the program counts the symbols as the soak does.
class Designation final {
public:
    explicit Designation(int number);

    // Whether the text cell with its top-left corner at the point shows the
    // number: glyph pixels in the text colour, the rest in the cell colour.
    // Pixels in the line colour are the symbol's own lines, drawn over its
    // number, and are passed over.
    bool ShownAt(const QImage& picture, QPoint cell, QRgb text, QRgb background, QRgb lines) const;

private:
    QImage glyphs_; // white, with the glyph pixels black
};
