// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "TCanvas.h"

#include "PixelSurface.h"
#include "ThinLine.h"
#include "WideLine.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

constexpr Coordinate CoordinateLimit = DeviceScale::CoordinateLimit;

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

TCanvas::TCanvas(QImage& surface, DeviceScale scale)
    : surface_(&surface)
    , scale_(scale)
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
    const std::uint32_t colour = ColorToRGB(Pen.Color, SystemPalette);
    const CanvasPoint deviceStart{scale_.ToDevice(start.X), scale_.ToDevice(start.Y)};
    const CanvasPoint deviceEnd{scale_.ToDevice(end.X), scale_.ToDevice(end.Y)};
    if (width <= 1) {
        // Each device line starts in the start's block and stops where the
        // end's block begins, seen in the direction it runs.
        const bool xMajor = std::abs(end.X - start.X) >= std::abs(end.Y - start.Y);
        const Coordinate backwards = scale_.Factor() - 1;
        const Coordinate alongX = xMajor && end.X < start.X ? backwards : 0;
        const Coordinate alongY = !xMajor && end.Y < start.Y ? backwards : 0;
        for (int shift = 0; shift < scale_.Factor(); ++shift) {
            const Coordinate offsetX = xMajor ? alongX : shift;
            const Coordinate offsetY = xMajor ? shift : alongY;
            PaintThinLine({Clamp(deviceStart.X + offsetX), Clamp(deviceStart.Y + offsetY)},
                          {Clamp(deviceEnd.X + offsetX), Clamp(deviceEnd.Y + offsetY)}, colour);
        }
        return;
    }

    // The logical line samples odd widths at pixel corners and even ones at
    // pixel centres; the device line, sampled by the same rule, lands on
    // the same places when an odd width moves to the logical pixel's middle.
    const Coordinate centring = width % 2 != 0 ? scale_.Factor() / 2 : 0;
    const WideLine line({Clamp(deviceStart.X + centring), Clamp(deviceStart.Y + centring)},
                        {Clamp(deviceEnd.X + centring), Clamp(deviceEnd.Y + centring)},
                        std::int64_t(width) * scale_.Factor());
    const PixelSurface pixels(*surface_);
    if (deferral_.IsOn() && line.Covers(pixels)) {
        deferral_.NoteCover(colour);
        return;
    }
    deferral_.Settle(pixels);
    line.Paint(pixels, colour);
    deferral_.Painted(line.Bounds(pixels));
}

void TCanvas::PaintThinLine(CanvasPoint start, CanvasPoint end, std::uint32_t colour)
{
    const PixelSurface pixels(*surface_);
    deferral_.Settle(pixels);
    ThinLine(start, end).Paint(pixels, colour);
    // The minor coordinate is rounded between the end points' own.
    deferral_.Painted(PixelBox::Clipped(std::min(start.X, end.X), std::min(start.Y, end.Y),
                                        std::max(start.X, end.X), std::max(start.Y, end.Y),
                                        pixels.Width(), pixels.Height()));
}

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
    const auto inDevicePixels = [this](Coordinate first, Coordinate last) {
        return Interval{scale_.FirstDevicePixel(first), scale_.LastDevicePixel(last)};
    };
    const Interval outerColumns = inDevicePixels(x1 - outward, x2 - 1 + outward);
    const Interval outerRows = inDevicePixels(y1 - outward, y2 - 1 + outward);
    const Interval innerColumns = inDevicePixels(x1 + inward, x2 - 1 - inward);
    const Interval innerRows = inDevicePixels(y1 + inward, y2 - 1 - inward);

    const PixelSurface pixels(*surface_);
    if (pixels.IsEmpty())
        return;
    const Interval rows = outerRows.Clipped(pixels.Height());
    if (rows.IsEmpty() || outerColumns.Clipped(pixels.Width()).IsEmpty())
        return;
    const std::uint32_t penColour = ColorToRGB(Pen.Color, SystemPalette);
    const std::uint32_t brushColour = ColorToRGB(Brush.Color, SystemPalette);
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
    const std::shared_ptr<const TextMask> mask = textMasks_.Find(Font, text, scale_);
    const PixelSurface pixels(*surface_);
    const Coordinate deviceX = scale_.ToDevice(x);
    const Coordinate deviceY = scale_.ToDevice(y);
    deferral_.Settle(pixels);
    mask->Paint(pixels, deviceX, deviceY, ColorToRGB(Font.Color, SystemPalette),
                ColorToRGB(Brush.Color, SystemPalette));
    deferral_.Painted(mask->Bounds(pixels, deviceX, deviceY));
    penPos_ = {Clamp(x + mask->Advance()), y};
}

int TCanvas::TextWidth(const QString& text) const
{
    return textMasks_.Find(Font, text, scale_)->Advance();
}

int TCanvas::TextHeight(const QString& text) const
{
    return textMasks_.Find(Font, text, scale_)->Height();
}
