// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "TCanvas.h"

#include "PixelSurface.h"
#include "TextMaskCache.h"
#include "ThinLine.h"
#include "WideLine.h"

#include <algorithm>
#include <utility>

namespace {

constexpr Coordinate CoordinateLimit = Coordinate(1) << 60;

Coordinate Clamp(Coordinate value)
{
    return std::clamp(value, -CoordinateLimit, CoordinateLimit);
}

// Columns or rows [first, last] of a rectangle, possibly empty or off the
// surface.
struct Interval {
    Coordinate First;
    Coordinate Last;

    Interval Clipped(Coordinate size) const
    {
        return {std::max<Coordinate>(First, 0), std::min<Coordinate>(Last, size - 1)};
    }
    bool IsEmpty() const { return First > Last; }
    bool Contains(Coordinate value) const { return value >= First && value <= Last; }
};

void FillClipped(const PixelSurface& surface, int row, Interval columns, std::uint32_t colour)
{
    const Interval visible = columns.Clipped(surface.Width());
    if (!visible.IsEmpty())
        surface.FillSpan(row, int(visible.First), int(visible.Last), colour);
}

} // namespace

TCanvas::TCanvas(QImage& surface)
    : surface_(&surface)
{
}

TCanvas::DeferredCovers::DeferredCovers(TCanvas& canvas)
    : canvas_(canvas)
{
    if (canvas_.deferralDepth_++ == 0)
        canvas_.deferral_.Start();
}

TCanvas::DeferredCovers::~DeferredCovers()
{
    if (--canvas_.deferralDepth_ == 0) {
        canvas_.SettleDeferredCover();
        canvas_.deferral_.Stop();
    }
}

QImage& TCanvas::Surface()
{
    SettleDeferredCover();
    // Whoever holds it may paint on it.
    deferral_.Forget();
    return *surface_;
}

const QImage& TCanvas::Surface() const
{
    SettleDeferredCover();
    return *surface_;
}

void TCanvas::SettleDeferredCover() const
{
    // Taking the pixels detaches the image; the timer's idle check reads
    // the surface on every tick and should cost nothing.
    if (deferral_.HasPendingCover())
        deferral_.Settle(PixelSurface(*surface_));
}


void TCanvas::MoveTo(Coordinate x, Coordinate y)
{
    penPos_ = {Clamp(x), Clamp(y)};
}

void TCanvas::LineTo(Coordinate x, Coordinate y)
{
    const CanvasPoint start = penPos_;
    const CanvasPoint end{Clamp(x), Clamp(y)};
    penPos_ = end;
    const int width = Pen.Width;
    if (width <= 1 && start == end)
        return;
    const PixelSurface pixels(*surface_);
    const std::uint32_t colour = ColorToRGB(Pen.Color);
    if (width <= 1) {
        deferral_.Settle(pixels);
        ThinLine(start, end).Paint(pixels, colour);
        // The minor coordinate is rounded between the end points' own.
        deferral_.Painted(PixelBox::Clipped(std::min(start.X, end.X), std::min(start.Y, end.Y),
                                            std::max(start.X, end.X), std::max(start.Y, end.Y),
                                            pixels.Width(), pixels.Height()));
        return;
    }
    const WideLine line(start, end, width);
    if (deferral_.IsOn() && line.Covers(pixels)) {
        deferral_.NoteCover(colour);
        return;
    }
    deferral_.Settle(pixels);
    line.Paint(pixels, colour);
    deferral_.Painted(line.Bounds(pixels));
}

// The outline is a frame as wide as the pen on every side, with square
// corners: of its w columns at the left edge, ceil(w/2) lie inside the
// rectangle, starting at x1, and floor(w/2) outside it, and the same holds
// at the other edges, whose innermost pixels are column x2 − 1 and row
// y2 − 1. So a one-pixel outline runs along columns x1 and x2 − 1 and rows
// y1 and y2 − 1, and any wider one is centred on the thin one (odd widths)
// or on the rectangle's boundary (even widths), like a line of that width
// along the edge. The brush fills what the frame leaves inside. A
// rectangle with no area draws nothing.
void TCanvas::Rectangle(Coordinate x1, Coordinate y1, Coordinate x2, Coordinate y2)
{
    x1 = Clamp(x1);
    y1 = Clamp(y1);
    x2 = Clamp(x2);
    y2 = Clamp(y2);
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    if (x1 == x2 || y1 == y2)
        return;

    const Coordinate width = std::max(int(Pen.Width), 1);
    const Coordinate outward = width / 2;
    const Coordinate inward = width - outward;
    const Interval outerColumns{x1 - outward, x2 - 1 + outward};
    const Interval outerRows{y1 - outward, y2 - 1 + outward};
    const Interval innerColumns{x1 + inward, x2 - 1 - inward};
    const Interval innerRows{y1 + inward, y2 - 1 - inward};

    const PixelSurface pixels(*surface_);
    if (pixels.IsEmpty())
        return;
    const Interval rows = outerRows.Clipped(pixels.Height());
    if (rows.IsEmpty() || outerColumns.Clipped(pixels.Width()).IsEmpty())
        return;
    const std::uint32_t penColour = ColorToRGB(Pen.Color);
    const std::uint32_t brushColour = ColorToRGB(Brush.Color);
    const bool hasInside = !innerColumns.IsEmpty() && !innerRows.IsEmpty();

    const auto coversAll = [&](const Interval& columnsCovered, const Interval& rowsCovered) {
        return columnsCovered.First <= 0 && columnsCovered.Last >= pixels.Width() - 1
               && rowsCovered.First <= 0 && rowsCovered.Last >= pixels.Height() - 1;
    };
    if (deferral_.IsOn()) {
        if (hasInside && coversAll(innerColumns, innerRows)) {
            deferral_.NoteCover(brushColour);
            return;
        }
        if (coversAll(outerColumns, outerRows) && (!hasInside || penColour == brushColour)) {
            deferral_.NoteCover(penColour);
            return;
        }
    }
    deferral_.Settle(pixels);
    deferral_.Painted(PixelBox::Clipped(outerColumns.First, rows.First, outerColumns.Last, rows.Last,
                                        pixels.Width(), pixels.Height()));

    for (auto row = int(rows.First); row <= int(rows.Last); ++row) {
        if (!hasInside || !innerRows.Contains(row) || penColour == brushColour) {
            const std::uint32_t colour
                = hasInside && innerRows.Contains(row) ? brushColour : penColour;
            FillClipped(pixels, row, outerColumns, colour);
            continue;
        }
        FillClipped(pixels, row, {outerColumns.First, innerColumns.First - 1}, penColour);
        FillClipped(pixels, row, innerColumns, brushColour);
        FillClipped(pixels, row, {innerColumns.Last + 1, outerColumns.Last}, penColour);
    }
}

void TCanvas::TextOut(Coordinate x, Coordinate y, const QString& text)
{
    x = Clamp(x);
    y = Clamp(y);
    if (text.isEmpty()) {
        penPos_ = {x, y};
        return;
    }
    const std::shared_ptr<const TextMask> mask = TextMaskCache::Find(Font, text);
    const PixelSurface pixels(*surface_);
    deferral_.Settle(pixels);
    mask->Paint(pixels, x, y, ColorToRGB(Font.Color), ColorToRGB(Brush.Color));
    deferral_.Painted(mask->Bounds(pixels, x, y));
    penPos_ = {Clamp(x + mask->Advance()), y};
}

int TCanvas::TextWidth(const QString& text) const
{
    return TextMaskCache::Find(Font, text)->Advance();
}

int TCanvas::TextHeight(const QString& text) const
{
    return TextMaskCache::Find(Font, text)->Height();
}
