// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "PixelBox.h"
#include "PixelRun.h"

#include <QtGlobal>

#include <algorithm>
#include <cstdint>
#include <vector>

// The spans of a shape, row by row, relative to its start pixel: laid once,
// they paint the shape anywhere by a shift. A painter that writes rows
// directly lays them for its stride as well (see Lay), so that a row where
// nothing needs clipping costs the fewest stores.
class ShapeSpans final {
public:
    // The first row's offset from the start pixel's row.
    std::int64_t Top = 0;
    // Columns relative to the start pixel's column.
    std::vector<RowSpan> Rows;
    // The columns that hold every row's span, relative as well.
    int Left = 0;
    int Right = -1;

    // Consecutive rows whose stretches are of one class.
    struct Segment {
        std::int64_t First;
        std::int64_t Last;
        PixelRun::StretchClass Class;
    };
    // Each row's span as an offset from the start pixel on a surface of
    // this stride, and its length, laid by Lay(stride).
    qsizetype Stride = 0;
    std::vector<PixelRun::Stretch> Stretches;
    std::vector<Segment> Segments;

    void Lay(qsizetype stride)
    {
        Stride = stride;
        Stretches.resize(Rows.size());
        Segments.clear();
        for (std::size_t index = 0; index < Rows.size(); ++index) {
            const RowSpan row = Rows[index];
            const std::int64_t count = std::max(0, row.Last - row.First + 1);
            Stretches[index] = {std::int64_t(index) * stride + row.First, count};
            if (!Segments.empty() && PixelRun::Fits(count, Segments.back().Class))
                Segments.back().Last = std::int64_t(index);
            else
                Segments.push_back({std::int64_t(index), std::int64_t(index), PixelRun::ClassOf(count)});
        }
    }

    // Calls fill(row, first, last) for rows first to last, the first row
    // being surface row `top` and the start pixel's column startX, each
    // span clipped to a surface `width` wide.
    template <typename Fill>
    void ForEachClippedRow(std::int64_t startX, std::int64_t top, std::int64_t first, std::int64_t last, int width,
                           Fill fill) const
    {
        const RowSpan* const rows = Rows.data();
        const std::int64_t lastColumn = width - 1;
        for (std::int64_t index = first; index <= last; ++index) {
            const RowSpan row = rows[index];
            const std::int64_t left = std::max<std::int64_t>(startX + row.First, 0);
            const std::int64_t right = std::min<std::int64_t>(startX + row.Last, lastColumn);
            if (left <= right)
                fill(int(top + index), int(left), int(right));
        }
    }
};
