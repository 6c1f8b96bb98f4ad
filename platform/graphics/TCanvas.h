// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "CoverDeferral.h"
#include "TBrush.h"
#include "TFont.h"
#include "TPen.h"

#include <QImage>
#include <QString>

#include <cstdint>

// Canvas coordinates are 64-bit so that anchor + offset × scale never wraps.
// Values beyond ±2^60 are clamped to that range before use.
using Coordinate = std::int64_t;

struct CanvasPoint {
    Coordinate X = 0;
    Coordinate Y = 0;
    friend bool operator==(const CanvasPoint&, const CanvasPoint&) = default;
};

// Draws into a QImage of Format_RGB32 that it does not own. Pixel (x, y) is
// the unit square whose top-left corner is (x, y). Everything is clipped at
// the image's edges; nothing is antialiased.
class TCanvas final {
public:
    explicit TCanvas(QImage& surface);

    // While one is alive, a primitive that paints the whole surface in one
    // colour is painted only when something else is drawn over it or when
    // the last one ends, and then often only where it differs (see
    // CoverDeferral). For a run of primitives that nothing reads in
    // between; Surface() paints what is due first.
    class DeferredCovers final {
    public:
        explicit DeferredCovers(TCanvas& canvas);
        ~DeferredCovers();
        DeferredCovers(const DeferredCovers&) = delete;
        DeferredCovers& operator=(const DeferredCovers&) = delete;

    private:
        TCanvas& canvas_;
    };

    TPen Pen;
    TBrush Brush;
    TFont Font;

    void MoveTo(Coordinate x, Coordinate y);

    // A thin pen (width 0 or 1) paints from the current position up to, but
    // not including, (x, y), one pixel per step along the major axis, an
    // exact half rounded to the smaller coordinate. A wider pen w paints the
    // pixels whose point (px + c, py + c) lies within w/2 of the segment,
    // c = 0 for odd w and 1/2 for even w: round ends that reach half the
    // width past both end points. The current position becomes (x, y).
    void LineTo(Coordinate x, Coordinate y);

    // Fills with the brush and outlines with the pen; swapped corners are
    // put in order. With a thin pen x2 and y2 are exclusive: the outline
    // takes columns x1 and x2 − 1 and rows y1 and y2 − 1. A wider outline w
    // is a square-cornered frame w pixels thick, ceil(w/2) of them inside
    // that thin outline's box and floor(w/2) outside, so it is centred on
    // the edges. A rectangle without area draws nothing.
    void Rectangle(Coordinate x1, Coordinate y1, Coordinate x2, Coordinate y2);

    // Fills the text cell (text width × font height) at (x, y) with the
    // brush colour, draws the glyphs in the font colour, and moves the
    // current position to (x + text width, y).
    void TextOut(Coordinate x, Coordinate y, const QString& text);

    int TextWidth(const QString& text) const;
    int TextHeight(const QString& text) const;

    CanvasPoint PenPos() const { return penPos_; }
    // The surface with everything drawn so far painted.
    QImage& Surface();
    const QImage& Surface() const;

private:
    // Paints a deferred cover before the surface is handed out.
    void SettleDeferredCover() const;

    QImage* surface_;
    CanvasPoint penPos_;
    // Painting what is due changes no pixel that a reader could tell apart,
    // so a const reader may do it.
    mutable CoverDeferral deferral_;
    int deferralDepth_ = 0;
};
