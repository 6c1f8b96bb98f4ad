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

// Where the blocks of logical pixels lie in device pixels, for a wide
// line's rule to be stated once over both kinds of ratio: at a whole ratio
// every distance is a multiplication, which a redraw recording thousands
// of wide lines should not pay the rounding of a fractional one for.
struct WholeBlocks {
    std::int64_t Factor;

    // F(logical).
    std::int64_t First(Coordinate logical) const { return logical * Factor; }
    // F(to) − F(from).
    std::int64_t Between(Coordinate from, Coordinate to) const { return (to - from) * Factor; }
};

struct RoundedBlocks {
    DeviceScale Scale;

    std::int64_t First(Coordinate logical) const { return Scale.FirstDevicePixel(logical); }
    std::int64_t Between(Coordinate from, Coordinate to) const
    {
        return Scale.FirstDevicePixel(to) - Scale.FirstDevicePixel(from);
    }
};

struct DeviceWideLine {
    CanvasPoint From;
    CanvasPoint To;
    std::int64_t Width;
};

// At scale 1 the line paints w rows across (columns for a steep one) from
// p − ⌊w/2⌋; the device line of the width of those rows' blocks, at the
// start, paints the same blocks when its centre lies ⌊W/2⌋ below the first
// of them.
template <typename Blocks>
DeviceWideLine WideLineOnDevice(CanvasPoint start, CanvasPoint end, Coordinate width, Blocks blocks)
{
    const bool xMajor = std::abs(end.X - start.X) >= std::abs(end.Y - start.Y);
    const Coordinate before = width / 2;
    const Coordinate first = (xMajor ? start.Y : start.X) - before;
    const std::int64_t deviceWidth = blocks.Between(first, first + width);
    // At a whole ratio the offset from a coordinate's block to the centre
    // is the same for every coordinate; the whole policy's Between is a
    // multiplication, which the compiler folds into each coordinate's sum.
    const auto centre = [&](Coordinate logical) {
        return Clamp(Clamp(blocks.First(logical)) + (deviceWidth / 2 - blocks.Between(logical - before, logical)));
    };
    return {{centre(start.X), centre(start.Y)}, {centre(end.X), centre(end.Y)}, deviceWidth};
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
    if (width <= 1) {
        // Each device line starts in the start's block and stops where the
        // end's block begins, seen in the direction it runs: from the
        // blocks' first device pixels forwards, from their last ones
        // backwards.
        const bool xMajor = std::abs(end.X - start.X) >= std::abs(end.Y - start.Y);
        const bool backwards = xMajor ? end.X < start.X : end.Y < start.Y;
        const auto along
            = [&](Coordinate logical) { return scale_.ToDevice(logical) + (backwards ? scale_.Span(logical) - 1 : 0); };
        const CanvasPoint deviceStart{xMajor ? along(start.X) : scale_.ToDevice(start.X),
                                      xMajor ? scale_.ToDevice(start.Y) : along(start.Y)};
        const CanvasPoint deviceEnd{xMajor ? along(end.X) : scale_.ToDevice(end.X),
                                    xMajor ? scale_.ToDevice(end.Y) : along(end.Y)};
        const Coordinate thickness = scale_.Span(xMajor ? start.Y : start.X);
        for (Coordinate shift = 0; shift < thickness; ++shift) {
            const Coordinate offsetX = xMajor ? 0 : shift;
            const Coordinate offsetY = xMajor ? shift : 0;
            const CanvasPoint from{Clamp(deviceStart.X + offsetX), Clamp(deviceStart.Y + offsetY)};
            const CanvasPoint to{Clamp(deviceEnd.X + offsetX), Clamp(deviceEnd.Y + offsetY)};
            Record([&] { return PaintRecord::ThinLine(from, to, colour); });
        }
        return;
    }

    const int wholeFactor = scale_.WholeFactor();
    const DeviceWideLine line = wholeFactor != 0 ? WideLineOnDevice(start, end, width, WholeBlocks{wholeFactor})
                                                 : WideLineOnDevice(start, end, width, RoundedBlocks{scale_});
    Record([&] { return PaintRecord::WideLine(line.From, line.To, line.Width, colour); });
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
    Record([&] {
        return PaintRecord::Rectangle(frame.OuterTopLeft(), frame.OuterBottomRight(), frame.Frame(), pen, brush);
    });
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
