// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "PixelRun.h"

#include <QImage>

#include <cstddef>
#include <cstdint>

// Direct access to the pixels of an RGB32 image for one drawing primitive.
// Taking it detaches the image once, so create one per primitive, not per
// pixel. It is also the painter that paints every pixel it is given, in the
// same terms as CoverMask, which paints only the ones not painted yet.
class PixelSurface final {
public:
    explicit PixelSurface(QImage& image)
        : width_(image.width())
        , height_(image.height())
    {
        Q_ASSERT(image.format() == QImage::Format_RGB32 || image.isNull());
        if (width_ > 0 && height_ > 0) {
            bits_ = reinterpret_cast<std::uint32_t*>(image.bits());
            stride_ = image.bytesPerLine() / static_cast<qsizetype>(sizeof(std::uint32_t));
        }
    }

    bool IsEmpty() const { return bits_ == nullptr; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    qsizetype Stride() const { return stride_; }
    std::uint32_t* Row(int y) const { return bits_ + y * stride_; }
    std::uint32_t* Pixel(int x, int y) const { return Row(y) + x; }

    // Paints columns first to last (inclusive) of row y; both must lie on
    // the surface.
    void FillSpan(int y, int first, int last, std::uint32_t colour) const
    {
        PixelRun::Fill(Row(y) + first, std::size_t(last - first + 1), colour);
    }
    void SetPixel(int x, int y, std::uint32_t colour) const { *Pixel(x, y) = colour; }
    // Columns first to last of row y take `set` where glyph[column − first]
    // has all bits set and `clear` where it has none.
    void SelectSpan(int y, int first, int last, const std::uint32_t* glyph, std::uint32_t set,
                    std::uint32_t clear) const
    {
        PixelRun::Select(Pixel(first, y), glyph, std::size_t(last - first + 1), set, clear);
    }

private:
    std::uint32_t* bits_ = nullptr;
    qsizetype stride_ = 0;
    int width_;
    int height_;
};
