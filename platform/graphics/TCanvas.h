// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "CanvasPoint.h"
#include "DeviceScale.h"
#include "DisplayList.h"
#include "TBrush.h"
#include "TFont.h"
#include "TPen.h"

#include <QImage>
#include <QRegion>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

class PaintedPicture;
class TextMaskCache;

// Draws into a QImage of Format_RGB32 that it does not own. Pixel (x, y) is
// the unit square whose top-left corner is (x, y). Everything is clipped at
// the image's edges; nothing is antialiased.
//
// The drawing operations record what they paint, with the pen, brush and
// font of the moment, in a display list; Paint() hands the list to what
// keeps the image's picture (PaintedPicture), which paints it in one go,
// and starts a new one. The image shows exactly what
// painting every operation at once would have shown, but what later
// operations cover costs next to nothing.
//
// Every coordinate, width and text cell is in logical pixels, and the rules
// below and in the rasterisers' headers are stated in them. With a device
// scale s, whole or fractional, logical pixel x is device pixels D(x) to
// D(x + 1) − 1, its block (see DeviceScale), so the logical surface is
// clipped at the image's edges, and every shape is drawn directly at
// device resolution, in its own colour only, never blended, over the same
// logical pixels. Below, F(v) is the first device pixel of logical pixel v,
// L(v) its last and S(v) its span, and (x1, y1) to (x2, y2) the line:
// - a thin line running at least as far along x as along y is S(y1)
//   ThinLines one below the other, the first from (F(x1), F(y1)) to
//   (F(x2), F(y2)); when it runs towards smaller x, from L(x1) to L(x2)
//   along x instead. It is one
//   logical pixel thick, its end point left out, and a horizontal one is
//   exactly the blocks of its logical pixels. A steep line is the same
//   with x and y swapped. So a thin line is as many device pixels thick
//   as its first pixel's block, everywhere along it;
// - a wide line w is the WideLine of the width W of the blocks of the w
//   rows across that it paints at scale 1 at its start (columns for a
//   steep line), from row r = y1 − ⌊w/2⌋: W = F(r + w) − F(r); it runs
//   through the device points F(v − ⌊w/2⌋) + ⌊W/2⌋ of each end's
//   coordinates v. A horizontal one paints exactly the blocks of its rows,
//   with finer slants and round ends;
// - a rectangle paints exactly the blocks of its logical pixels;
// - text is a TextMask of the scale with its cell's top-left at
//   (F(x), F(y)); the position moves by the logical advance.
// At a whole scale k, F(v) = kv, S(v) = k and W = kw; at k = 1 device and
// logical pixels are the same.
class TCanvas final {
public:
    explicit TCanvas(QImage& surface, DeviceScale scale = DeviceScale());
    ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TPen Pen;
    TBrush Brush;
    TFont Font;
    // What the palette colours (clWindowText, clBtnFace) are drawn as; the
    // window that shows the surface keeps it up to date.
    SystemColours SystemPalette;

    void MoveTo(Coordinate x, Coordinate y);

    // Draws from the current position to (x, y), which becomes the current
    // position: with a pen of width 0 or 1 as a ThinLine, with a wider one
    // as a WideLine, whose headers give the pixels each paints.
    void LineTo(Coordinate x, Coordinate y);

    // Fills with the brush and outlines with the pen; swapped corners are
    // put in order. The outline is a frame as wide as the pen on every
    // side, with square corners: of its w columns at the left edge,
    // ceil(w/2) lie inside the rectangle, starting at x1, and floor(w/2)
    // outside it, and the same holds at the other edges, whose innermost
    // pixels are column x2 − 1 and row y2 − 1. So a one-pixel outline (pen
    // width 0 or 1) runs along columns x1 and x2 − 1 and rows y1 and y2 − 1,
    // and any wider one is centred on the thin one (odd widths) or on the
    // rectangle's boundary (even widths), like a line of that width along
    // the edge. The brush fills what the frame leaves inside. A rectangle
    // with no area draws nothing.
    void Rectangle(Coordinate x1, Coordinate y1, Coordinate x2, Coordinate y2);

    // Paints the text's cell at (x, y) as TextMask describes, the glyphs in
    // the font colour and the rest in the brush colour, and moves the
    // current position to (x + text width, y).
    void TextOut(Coordinate x, Coordinate y, const QString& text);

    int TextWidth(const QString& text) const;
    int TextHeight(const QString& text) const;

    CanvasPoint PenPos() const { return penPos_; }
    DeviceScale Scale() const { return scale_; }

    // What was drawn since the last Paint(), in device pixels of the image.
    const DisplayList& Recorded() const { return recorded_; }
    // Paints what was drawn since the last Paint() onto the image.
    void Paint();
    // The same, with the pixels that Paint() would leave, but only where
    // what was drawn since differs from what the last painting painted
    // (see Damage), when nothing else has written to the image since;
    // otherwise all of it. Returns where, in device pixels, the image may
    // have changed.
    QRegion PaintChanges();
    // The same for a redraw that would record the last painting's first
    // `from` records again, exactly, and has drawn only what comes after
    // them: what was drawn replaces the rest (see
    // PaintedPicture::PaintTail).
    QRegion PaintTail(std::size_t from);
    // Which painting the image shows, when it shows the last one, untouched
    // since: a surface that anyone has written to since is another picture.
    std::optional<std::uint64_t> PaintingShown() const;
    // The image, as far as it has been painted.
    QImage& Surface() { return *surface_; }
    const QImage& Surface() const { return *surface_; }

private:
    // Records the PaintRecord that make() returns.
    template <typename Make>
    void Record(Make make)
    {
        if (recorded_.IsEmpty())
            recorded_.Clear(surface_->width(), surface_->height());
        recorded_.Add(make);
    }

    QImage* surface_;
    DeviceScale scale_;
    CanvasPoint penPos_;
    DisplayList recorded_;
    std::unique_ptr<PaintedPicture> picture_;
    // Measuring a text renders it once for all later uses, which is why a
    // const measurement may fill the cache.
    std::unique_ptr<TextMaskCache> textMasks_;
};
