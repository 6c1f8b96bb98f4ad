// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "Painter.h"
#include "PixelSurface.h"

#include <cstdint>
#include <vector>

// The Painter for primitives resolved from the last to the first: it paints
// a pixel only the first time it is asked to, so each pixel keeps the colour
// of the last primitive in painting order that covers it, which is what
// painting them all in order would leave. It keeps one bit per pixel, and
// per row a count and the longest run of painted pixels known, so that a
// span over pixels already painted costs a comparison or a few word
// operations, and a surface that is fully painted tells the caller to stop.
class CoverMask final {
public:
    // Starts over with nothing painted on the surface, which it paints
    // onto until Release: the rasteriser releases it before the painting
    // returns, so that no mask outlives the surface it points to.
    void Reset(const PixelSurface& surface);
    void Release()
    {
        surface_ = nullptr;
        width_ = 0;
        height_ = 0;
        fullRows_ = 0;
    }

    bool IsEmpty() const { return surface_ == nullptr || surface_->IsEmpty(); }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Every pixel is painted: nothing more can show.
    bool IsFull() const { return fullRows_ == height_; }
    // Whether columns first to last of row y are all painted: by one
    // comparison with the longest run of painted pixels kept per row, and
    // for a short range that it does not hold, by its words.
    bool Hides(int y, int first, int last) const
    {
        const Run& run = runs_[std::size_t(y)];
        if (run.First <= first && last <= run.Last)
            return true;
        if ((first >> 6) == (last >> 6)) {
            const std::uint64_t wanted = ColumnBits(first >> 6, first, last);
            return (words_[std::size_t(y) * wordsPerRow_ + std::size_t(first >> 6)] & wanted) == wanted;
        }
        return last - first < ExactHideLimit && WordsHide(y, first, last);
    }

    // The Painter's operations, each limited to the pixels not painted yet.
    void FillSpan(int y, int first, int last, std::uint32_t colour)
    {
        const Run& run = runs_[std::size_t(y)];
        if (run.First <= first && last <= run.Last)
            return;
        // Most spans of a wide line lie in one word of the mask, and are
        // either all painted already or not at all.
        const int word = first >> 6;
        if (word == last >> 6) {
            std::uint64_t& bits = words_[std::size_t(y) * wordsPerRow_ + std::size_t(word)];
            const std::uint64_t wanted = ColumnBits(word, first, last);
            const std::uint64_t fresh = wanted & ~bits;
            if (fresh == 0)
                return;
            if (fresh == wanted) {
                bits |= wanted;
                surface_->FillSpan(y, first, last, colour);
                Added(y, first, last, last - first + 1);
                return;
            }
        }
        FillFresh(y, first, last, colour);
    }
    void SelectSpan(int y, int first, int last, const std::uint32_t* glyph, std::uint32_t set, std::uint32_t clear)
    {
        if (!Hides(y, first, last))
            SelectFresh(y, first, last, glyph, set, clear);
    }
    void Walk(const LineWalk& walk, std::uint32_t colour)
    {
        StepWalk(walk, walk.X, walk.Y, walk.Error, walk.Count, [&](int x, int y) { SetPixel(x, y, colour); });
    }
    void FillShape(ShapeSpans& spans, std::int64_t startX, std::int64_t top, std::int64_t first, std::int64_t last,
                   std::uint32_t colour)
    {
        spans.ForEachClippedRow(startX, top, first, last, width_,
                                [&](int row, int left, int right) { FillSpan(row, left, right, colour); });
    }
    void SetPixel(int x, int y, std::uint32_t colour)
    {
        // Without branches, as whether a pixel of a thin line is still free
        // comes at random, and without reading the pixel, which on a steep
        // line is on another cache line every time: a pixel already painted
        // is written to a scratch word instead.
        std::uint64_t& word = words_[std::size_t(y) * wordsPerRow_ + std::size_t(x >> 6)];
        const std::uint64_t old = word;
        word = old | (std::uint64_t(1) << (x & 63));
        const int fresh = int(((old >> (x & 63)) & 1u) ^ 1u);
        std::uint32_t* const target = fresh != 0 ? surface_->Pixel(x, y) : &scratch_;
        *target = colour;
        int& covered = rowCovered_[std::size_t(y)];
        covered += fresh;
        fullRows_ += fresh & int(covered == width_);
    }

    // Whether every pixel of the box, clipped to the surface, is known to
    // be painted; true for a box off the surface.
    bool HidesBox(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) const;

private:
    // The bits of mask word `word` that stand for columns first to last.
    static std::uint64_t ColumnBits(int word, int first, int last)
    {
        std::uint64_t bits = ~std::uint64_t(0);
        if (word == first >> 6)
            bits &= ~std::uint64_t(0) << (first & 63);
        if (word == last >> 6)
            bits &= ~std::uint64_t(0) >> (63 - (last & 63));
        return bits;
    }
    // For the pixels in [first, last] of row y that nothing has painted
    // yet, calls paintRun(first, last) where they form one run within a
    // word of the mask and paintBits(column, bits) for the 64 columns from
    // `column` where they do not, and marks them painted.
    template <typename PaintRun, typename PaintBits>
    void PaintFresh(int y, int first, int last, PaintRun paintRun, PaintBits paintBits);

    // Columns First to Last of a row, all painted; empty when First > Last.
    struct Run {
        int First = 0;
        int Last = -1;
    };
    void FillFresh(int y, int first, int last, std::uint32_t colour);
    void SelectFresh(int y, int first, int last, const std::uint32_t* glyph, std::uint32_t set, std::uint32_t clear);
    // Counts the pixels newly painted in row y, within columns first to
    // last, which are now all painted.
    void Added(int y, int first, int last, int count);
    void Painted(int y, int first, int last, int covered);
    bool WordsHide(int y, int first, int last) const;

    // Ranges up to this many columns are checked word by word.
    static constexpr int ExactHideLimit = 256;

    const PixelSurface* surface_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    std::size_t wordsPerRow_ = 0;
    int fullRows_ = 0;
    std::uint32_t scratch_ = 0;
    std::vector<std::uint64_t> words_;
    std::vector<int> rowCovered_;
    std::vector<Run> runs_;
};

static_assert(Painter<CoverMask>);
