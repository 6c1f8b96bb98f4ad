// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "TCanvas.h"

#include "FramedRectangle.h"
#include "PaintedPicture.h"
#include "TextMask.h"
#include "TextMaskCache.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

constexpr Coordinate CoordinateLimit = DeviceScale::CoordinateLimit;

Coordinate Clamp(Coordinate value)
{
    return std::clamp(value, -CoordinateLimit, CoordinateLimit);
}

} // namespace

TCanvas::TCanvas(QImage& surface, DeviceScale scale)
    : surface_(&surface)
    , scale_(scale)
    , picture_(std::make_unique<PaintedPicture>())
    , textMasks_(std::make_unique<TextMaskCache>())
{
}

TCanvas::~TCanvas() = default;

void TCanvas::Paint()
{
    picture_->Paint(recorded_, *surface_);
}

QRegion TCanvas::PaintChanges()
{
    return picture_->PaintChanges(recorded_, *surface_).Region();
}

QRegion TCanvas::PaintTail(std::size_t from)
{
    return picture_->PaintTail(from, recorded_, *surface_).Region();
}

std::optional<std::uint64_t> TCanvas::PaintingShown() const
{
    return picture_->Shown(*surface_);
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
            const CanvasPoint from{Clamp(deviceStart.X + offsetX), Clamp(deviceStart.Y + offsetY)};
            const CanvasPoint to{Clamp(deviceEnd.X + offsetX), Clamp(deviceEnd.Y + offsetY)};
            Record([&] { return PaintRecord::ThinLine(from, to, colour); });
        }
        return;
    }

    // The logical line samples odd widths at pixel corners and even ones at
    // pixel centres; the device line, sampled by the same rule, lands on
    // the same places when an odd width moves to the logical pixel's middle.
    const Coordinate centring = width % 2 != 0 ? scale_.Factor() / 2 : 0;
    const CanvasPoint from{Clamp(deviceStart.X + centring), Clamp(deviceStart.Y + centring)};
    const CanvasPoint to{Clamp(deviceEnd.X + centring), Clamp(deviceEnd.Y + centring)};
    Record([&] { return PaintRecord::WideLine(from, to, std::int64_t(width) * scale_.Factor(), colour); });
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
    const std::uint32_t pen = ColorToRGB(Pen.Color, SystemPalette);
    const std::uint32_t brush = ColorToRGB(Brush.Color, SystemPalette);
    const FramedRectangle frame = FramedRectangle::FromLogical(x1, y1, x2, y2, Pen.Width, scale_);
    Record([&] { return PaintRecord::Rectangle(frame.OuterTopLeft(), frame.OuterBottomRight(), frame.Frame(), pen, brush); });
}

void TCanvas::TextOut(Coordinate x, Coordinate y, const QString& text)
{
    x = Clamp(x);
    y = Clamp(y);
    if (text.isEmpty()) {
        penPos_ = {x, y};
        return;
    }
    const TextMask& mask = textMasks_->Find(Font, text, scale_);
    penPos_ = {Clamp(x + mask.Advance()), y};
    const CanvasPoint at{scale_.ToDevice(x), scale_.ToDevice(y)};
    const std::uint32_t ink = ColorToRGB(Font.Color, SystemPalette);
    const std::uint32_t cell = ColorToRGB(Brush.Color, SystemPalette);
    if (recorded_.IsEmpty())
        recorded_.Clear(surface_->width(), surface_->height());
    recorded_.Add([&] { return PaintRecord::Text(at, &mask, ink, cell); }, textMasks_->Owner());
}

int TCanvas::TextWidth(const QString& text) const
{
    return textMasks_->Find(Font, text, scale_).Advance();
}

int TCanvas::TextHeight(const QString& text) const
{
    return textMasks_->Find(Font, text, scale_).Height();
}
