// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "CanvasPoint.h"
#include "CanvasProperties.h"
#include "DeviceScale.h"
#include "DisplayList.h"
#include "PaintMark.h"

#include <QImage>
#include <QRegion>
#include <QString>
#include <QStringView>

#include <memory>

class PaintedPicture;
class TextMaskCache;

// Draws into a QImage of Format_RGB32 that it owns, its surface: it is
// handed over when the canvas is made, and lives as long as the canvas.
// Pixel (x, y) is the unit square whose top-left corner is (x, y).
// Everything is clipped at the image's edges; nothing is antialiased.
//
// The drawing operations record what they paint, with the pen, brush and
// font of the moment, in a display list; Paint() hands the list to what
// keeps the image's picture (PaintedPicture), which paints it in one go,
// and starts a new one. The image shows exactly what painting every
// operation at once would have shown, but what later operations cover
// costs next to nothing.
//
// Every coordinate, width and text cell is in logical pixels, and the rules
// below and in the rasterisers' headers are stated in them. With a device
// scale s, whole or fractional, logical pixel x is device pixels D(x) to
// D(x + 1) − 1, its block (see DeviceScale), so the logical surface is
// clipped at the image's edges, and every shape is drawn directly at
// device resolution, in its own colour only, never blended, over the same
// logical pixels: a line as ScaledLine gives it, a rectangle as
// FramedRectangle::FromLogical does, exactly the blocks of its logical
// pixels, and a text as a TextMask of the scale with its cell's top-left
// at the first device pixel of (x, y); the position moves by the logical
// advance.
class TCanvas final : public CanvasProperties {
public:
    // Takes the image as its surface; one of another format is converted.
    explicit TCanvas(QImage&& surface, DeviceScale scale = DeviceScale());
    ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    const CanvasProperties& Properties() const { return *this; }

    void MoveTo(Coordinate x, Coordinate y);

    // Draws from the current position to (x, y), which becomes the current
    // position: with a pen of width 0 or 1 as ThinLines, with a wider one
    // as a WideLine, as ScaledLine gives them; their headers give the
    // pixels each paints.
    void LineTo(Coordinate x, Coordinate y);

    // Fills with the brush and outlines with the pen, a frame as wide as the
    // pen, as FramedRectangle gives it; swapped corners are put in order.
    void Rectangle(Coordinate x1, Coordinate y1, Coordinate x2, Coordinate y2);

    // Paints the text's cell at (x, y) as TextMask describes, the glyphs in
    // the font colour and the rest in the brush colour, and moves the
    // current position to (x + text width, y). The text is read, not kept.
    void TextOut(Coordinate x, Coordinate y, QStringView text);

    int TextWidth(const QString& text) const;
    int TextHeight(const QString& text) const;

    CanvasPoint PenPos() const { return penPos_; }
    DeviceScale Scale() const { return scale_; }

    // What was drawn since the last painting, in device pixels of the
    // image, without the records it continues (see RecordFrom).
    const DisplayList& Recorded() const;
    // A checkpoint of what was drawn so far for the next painting, for
    // RecordFrom once it is painted.
    PaintMark Mark() const;
    // Makes what is drawn next continue the last painting from the mark:
    // the next painting paints that painting's records before the mark
    // again, and then what is drawn from now on, and costs what that
    // changes. Refused, changing nothing, when anything was drawn since
    // the last painting, or the mark belongs to another painting or to
    // none: then only what is drawn is painted.
    bool RecordFrom(const PaintMark& mark);
    // Paints what was drawn since the last painting onto the image.
    void Paint();
    // The same, with the pixels that Paint() would leave, but only where
    // what was drawn since differs from what the last painting painted
    // (see Damage), when nothing else has written to the image since;
    // otherwise all of it. Returns where, in device pixels, the image may
    // have changed.
    QRegion PaintChanges();
    // Whether the image shows the painting that the mark belongs to,
    // untouched since: a surface that anyone has written to since is
    // another picture.
    bool Shows(const PaintMark& mark) const;
    // The image, as far as it has been painted. Whatever is written or
    // assigned to it is what the next painting finds: it is then painted
    // whole, at the size it has then.
    QImage& Surface() { return surface_; }
    const QImage& Surface() const { return surface_; }

private:
    // The surface as the rasteriser paints it.
    QImage& PaintedSurface();

    QImage surface_;
    DeviceScale scale_;
    CanvasPoint penPos_;
    std::unique_ptr<PaintedPicture> picture_;
    // Where the records go, the picture's recording.
    DisplayList& recording_;
    // Measuring a text renders it once for all later uses, which is why a
    // const measurement may fill the cache.
    std::unique_ptr<TextMaskCache> textMasks_;
};
