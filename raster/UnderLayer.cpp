// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "UnderLayer.h"

#include "Rasteriser.h"

#include <QRect>

#include <cstring>

namespace {

// The device pixels of a surface of that size that a rectangle certainly
// paints: all of its outer box, frame and fill together.
QRect PaintedBy(const PaintRecord& record, int width, int height)
{
    if (record.Kind != PaintKind::Rectangle)
        return {};
    const PixelBox box
        = PixelBox::Clipped(record.First.X, record.First.Y, record.Second.X, record.Second.Y, width, height);
    return box.IsEmpty() ? QRect() : QRect(QPoint(box.Left, box.Top), QPoint(box.Right, box.Bottom));
}

} // namespace

bool UnderLayer::Build(const DisplayList& list, std::size_t from, int width, int height, Rasteriser& rasteriser)
{
    Forget();
    if (from == 0 || from > list.Size() || width <= 0 || height <= 0)
        return false;
    covered_ = PaintedBy(list[0], width, height);
    if (covered_.isEmpty())
        return false;
    DisplayList under;
    under.Append(list, 0, from);
    image_ = QImage(width, height, QImage::Format_RGB32);
    image_.fill(0);
    rasteriser.Paint(under, image_);
    from_ = from;
    return true;
}

void UnderLayer::Forget()
{
    image_ = QImage();
    from_ = 0;
    covered_ = QRect();
}

void UnderLayer::CopyTo(QImage& image, const QRegion& region) const
{
    const QRect inside = image.rect() & image_.rect();
    auto* const target = reinterpret_cast<std::uint32_t*>(image.bits());
    const auto* const source = reinterpret_cast<const std::uint32_t*>(image_.constBits());
    const qsizetype targetStride = image.bytesPerLine() / qsizetype(sizeof(std::uint32_t));
    const qsizetype sourceStride = image_.bytesPerLine() / qsizetype(sizeof(std::uint32_t));
    for (const QRect& rect : region) {
        const QRect part = rect & inside;
        if (part.isEmpty())
            continue;
        const auto bytes = std::size_t(part.width()) * sizeof(std::uint32_t);
        for (int y = part.top(); y <= part.bottom(); ++y)
            std::memcpy(target + y * targetStride + part.left(), source + y * sourceStride + part.left(), bytes);
    }
}
