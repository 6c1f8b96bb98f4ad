// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "Painter.h"
#include "PixelRun.h"
#include "ShapeSpans.h"

#include <QImage>

#include <algorithm>
#include <cstddef>
#include <cstdint>

// Direct access to the pixels of an RGB32 image. Taking it detaches the
// image once, so create one per painting, not per pixel. As a Painter it
// paints every pixel it is given.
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
    // Nothing is ever hidden: every span paints.
    bool Hides(int, int, int) const { return false; }

    void Walk(const LineWalk& walk, std::uint32_t colour) const
    {
        // A line along a column steps without an error to keep.
        if (walk.ErrorStep == 0) {
            const qsizetype step = qsizetype(walk.MajorX + walk.MajorY * stride_);
            qsizetype index = qsizetype(walk.Y) * stride_ + walk.X;
            for (std::int64_t count = 0; count < walk.Count; ++count, index += step)
                bits_[index] = colour;
            return;
        }
        // An index rather than a pointer: after the last pixel it may point
        // outside the image.
        StepWalk(walk, qsizetype(walk.Y) * stride_ + walk.X, qsizetype(walk.MajorX + walk.MajorY * stride_),
                 qsizetype(walk.MinorX + walk.MinorY * stride_), walk.Error, walk.Count,
                 [&](qsizetype index) { bits_[index] = colour; });
    }

    void FillShape(ShapeSpans& spans, std::int64_t startX, std::int64_t top, std::int64_t first, std::int64_t last,
                   std::uint32_t colour) const
    {
        // A shape that lies within the surface's width needs no clipping
        // across, which is most of what a span costs.
        if (startX + spans.Left < 0 || startX + spans.Right >= width_) {
            spans.ForEachClippedRow(startX, top, first, last, width_,
                                    [&](int row, int left, int right) { FillSpan(row, left, right, colour); });
            return;
        }
        if (spans.Stride != stride_)
            spans.Lay(stride_);
        const std::int64_t origin = top * stride_ + startX;
        for (const ShapeSpans::Segment& segment : spans.Segments) {
            const std::int64_t from = std::max(segment.First, first);
            const std::int64_t to = std::min(segment.Last, last);
            if (from <= to)
                PixelRun::FillStretches(bits_, origin, spans.Stretches.data() + from, std::size_t(to - from + 1),
                                        segment.Class, colour);
        }
    }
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

static_assert(Painter<const PixelSurface>);
