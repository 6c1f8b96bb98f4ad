// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "TCanvas.h"

#include "FramedRectangle.h"
#include "PaintedPicture.h"
#include "ScaledLine.h"
#include "TextMask.h"
#include "TextMaskCache.h"

#include <algorithm>
#include <utility>

namespace {

constexpr Coordinate CoordinateLimit = DeviceScale::CoordinateLimit;

Coordinate Clamp(Coordinate value)
{
    return std::clamp(value, -CoordinateLimit, CoordinateLimit);
}

} // namespace

TCanvas::TCanvas(QImage&& surface, DeviceScale scale)
    : surface_(std::move(surface))
    , scale_(scale)
    , picture_(std::make_unique<PaintedPicture>())
    , recording_(picture_->Recording())
    , textMasks_(std::make_unique<TextMaskCache>())
{
    PaintedSurface();
}

TCanvas::~TCanvas() = default;

QImage& TCanvas::PaintedSurface()
{
    if (!surface_.isNull() && surface_.format() != QImage::Format_RGB32)
        surface_.convertTo(QImage::Format_RGB32);
    return surface_;
}

const DisplayList& TCanvas::Recorded() const
{
    return recording_;
}

PaintMark TCanvas::Mark() const
{
    return picture_->Mark();
}

bool TCanvas::RecordFrom(const PaintMark& mark)
{
    return picture_->RecordFrom(mark);
}

void TCanvas::Paint()
{
    picture_->Paint(PaintedSurface());
}

QRegion TCanvas::PaintChanges()
{
    return picture_->PaintChanges(PaintedSurface()).Region();
}

bool TCanvas::Shows(const PaintMark& mark) const
{
    return picture_->Shows(mark, surface_);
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
    const std::uint32_t colour = ColorToRGB(Pen.Color, SystemPalette);
    if (width <= 1) {
        ScaledLine::ThinLines(start, end, scale_, [&](CanvasPoint from, CanvasPoint to) {
            recording_.Add([&] { return PaintRecord::ThinLine(from, to, colour); });
        });
        return;
    }
    const ScaledLine::Wide line = ScaledLine::WideLine(start, end, width, scale_);
    recording_.Add([&] { return PaintRecord::WideLine(line.From, line.To, line.Width, colour); });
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
    recording_.Add([&] {
        return PaintRecord::Rectangle(frame.OuterTopLeft(), frame.OuterBottomRight(), frame.Frame(), pen, brush);
    });
}

void TCanvas::TextOut(Coordinate x, Coordinate y, QStringView text)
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
    recording_.Add([&] { return PaintRecord::Text(at, &mask, ink, cell); }, textMasks_->Owner());
}

int TCanvas::TextWidth(const QString& text) const
{
    return textMasks_->Find(Font, text, scale_).Advance();
}

int TCanvas::TextHeight(const QString& text) const
{
    return textMasks_->Find(Font, text, scale_).Height();
}
