// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "TCanvas.h"

#include "PixelSurface.h"

#include <algorithm>
#include <utility>

namespace {

constexpr Coordinate CoordinateLimit = Coordinate(1) << 60;

Coordinate Clamp(Coordinate value)
{
    return std::clamp(value, -CoordinateLimit, CoordinateLimit);
}

} // namespace

TCanvas::TCanvas(QImage& surface)
    : surface_(&surface)
{
}

TCanvas::DeferredCovers::DeferredCovers(TCanvas& canvas)
    : canvas_(canvas)
{
    ++canvas_.deferralDepth_;
}

TCanvas::DeferredCovers::~DeferredCovers()
{
    if (--canvas_.deferralDepth_ == 0)
        canvas_.PaintDeferred();
}

QImage& TCanvas::Surface()
{
    PaintDeferred();
    return *surface_;
}

const QImage& TCanvas::Surface() const
{
    PaintDeferred();
    return *surface_;
}

void TCanvas::PaintDeferred() const
{
    // Taking the pixels detaches the image; the timer's idle check reads
    // the surface on every tick and should cost nothing.
    if (!deferred_.IsEmpty())
        deferred_.Resolve(*surface_);
}

void TCanvas::Draw(PaintRecord record)
{
    if (deferralDepth_ > 0) {
        deferred_.Add(std::move(record));
        return;
    }
    const PixelSurface pixels(*surface_);
    record.Paint(pixels);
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
    const bool thin = width <= 1;
    Draw({thin ? PaintKind::ThinLine : PaintKind::WideLine, thin ? 1 : width,
          ColorToRGB(Pen.Color, SystemPalette), 0, start, end, nullptr});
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
    Draw({PaintKind::Rectangle, std::max(int(Pen.Width), 1), ColorToRGB(Pen.Color, SystemPalette),
          ColorToRGB(Brush.Color, SystemPalette), {x1, y1}, {x2, y2}, nullptr});
}

void TCanvas::TextOut(Coordinate x, Coordinate y, const QString& text)
{
    x = Clamp(x);
    y = Clamp(y);
    if (text.isEmpty()) {
        penPos_ = {x, y};
        return;
    }
    std::shared_ptr<const TextMask> mask = textMasks_.Find(Font, text);
    penPos_ = {Clamp(x + mask->Advance()), y};
    Draw({PaintKind::Text, 1, ColorToRGB(Font.Color, SystemPalette),
          ColorToRGB(Brush.Color, SystemPalette), {x, y}, {}, std::move(mask)});
}

int TCanvas::TextWidth(const QString& text) const
{
    return textMasks_.Find(Font, text)->Advance();
}

int TCanvas::TextHeight(const QString& text) const
{
    return textMasks_.Find(Font, text)->Height();
}
