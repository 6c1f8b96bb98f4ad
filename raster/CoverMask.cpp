// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "CoverMask.h"

#include <algorithm>
#include <bit>

void CoverMask::Reset(const PixelSurface& surface)
{
    surface_ = &surface;
    width_ = surface.IsEmpty() ? 0 : surface.Width();
    height_ = surface.IsEmpty() ? 0 : surface.Height();
    wordsPerRow_ = (std::size_t(width_) + 63) / 64;
    fullRows_ = 0;
    words_.assign(wordsPerRow_ * std::size_t(height_), 0);
    rowCovered_.assign(std::size_t(height_), 0);
    runs_.assign(std::size_t(height_), Run{});
}

bool CoverMask::HidesBox(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) const
{
    // Clamped in 64 bits: the box may lie far beyond the surface.
    const auto first = int(std::clamp<std::int64_t>(left, 0, width_));
    const auto last = int(std::clamp<std::int64_t>(right, -1, width_ - 1));
    const auto firstRow = int(std::clamp<std::int64_t>(top, 0, height_));
    const auto lastRow = int(std::clamp<std::int64_t>(bottom, -1, height_ - 1));
    if (first > last)
        return true;
    for (int row = firstRow; row <= lastRow; ++row)
        if (!Hides(row, first, last))
            return false;
    return true;
}

void CoverMask::Painted(int y, int first, int last, int covered)
{
    Run& run = runs_[std::size_t(y)];
    if (covered == width_)
        run = {0, width_ - 1};
    else if (first <= run.Last + 1 && last + 1 >= run.First)
        run = {std::min(run.First, first), std::max(run.Last, last)};
    else if (last - first > run.Last - run.First)
        run = {first, last};
}

bool CoverMask::WordsHide(int y, int first, int last) const
{
    const std::uint64_t* const row = words_.data() + std::size_t(y) * wordsPerRow_;
    const int firstWord = first >> 6;
    const int lastWord = last >> 6;
    for (int index = firstWord; index <= lastWord; ++index) {
        const std::uint64_t wanted = ColumnBits(index, first, last);
        if ((row[index] & wanted) != wanted)
            return false;
    }
    return true;
}

namespace {

// Without a population count instruction in the baseline instruction set,
// std::popcount becomes a library call.
int BitCount(std::uint64_t bits)
{
    bits -= (bits >> 1) & 0x5555555555555555ull;
    bits = (bits & 0x3333333333333333ull) + ((bits >> 2) & 0x3333333333333333ull);
    bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return int((bits * 0x0101010101010101ull) >> 56);
}

} // namespace

template <typename PaintRun, typename PaintBits>
void CoverMask::PaintFresh(int y, int first, int last, PaintRun paintRun, PaintBits paintBits)
{
    std::uint64_t* const row = words_.data() + std::size_t(y) * wordsPerRow_;
    const int firstWord = first >> 6;
    const int lastWord = last >> 6;
    int added = 0;
    for (int index = firstWord; index <= lastWord; ++index) {
        const std::uint64_t fresh = ColumnBits(index, first, last) & ~row[index];
        if (fresh == 0)
            continue;
        row[index] |= fresh;
        const int base = index * 64;
        const int start = std::countr_zero(fresh);
        const std::uint64_t shifted = fresh >> start;
        if ((shifted & (shifted + 1)) == 0) {
            // One run: the bits from start up are all ones, then zeros.
            const int length = std::countr_one(shifted);
            paintRun(base + start, base + start + length - 1);
            added += length;
        } else {
            paintBits(base, fresh);
            added += BitCount(fresh);
        }
    }
    Added(y, first, last, added);
}

void CoverMask::Added(int y, int first, int last, int count)
{
    int& covered = rowCovered_[std::size_t(y)];
    covered += count;
    if (count > 0 && covered == width_)
        ++fullRows_;
    Painted(y, first, last, covered);
}

void CoverMask::FillFresh(int y, int first, int last, std::uint32_t colour)
{
    std::uint32_t* const pixels = surface_->Row(y);
    PaintFresh(
        y, first, last, [&](int runFirst, int runLast) { surface_->FillSpan(y, runFirst, runLast, colour); },
        [&](int column, std::uint64_t bits) { PixelRun::FillWhere(pixels + column, bits, colour); });
}

void CoverMask::SelectFresh(int y, int first, int last, const std::uint32_t* glyph, std::uint32_t set,
                            std::uint32_t clear)
{
    std::uint32_t* const pixels = surface_->Row(y);
    PaintFresh(
        y, first, last,
        [&](int runFirst, int runLast) {
            surface_->SelectSpan(y, runFirst, runLast, glyph + (runFirst - first), set, clear);
        },
        [&](int column, std::uint64_t bits) {
            PixelRun::SelectWhere(pixels + column, glyph + (column - first), bits, set, clear);
        });
}
