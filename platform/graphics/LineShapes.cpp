// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "LineShapes.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <type_traits>
#include <utility>

std::size_t LineShapes::ShapeHash::operator()(const Shape& shape) const
{
    const auto mix = [](std::size_t hash, std::int64_t value) {
        return (hash ^ std::size_t(value)) * 0x9E3779B97F4A7C15ull;
    };
    return mix(mix(mix(0, shape.DeltaX), shape.DeltaY), shape.Width);
}

LineShapes::Spans LineShapes::WorkOut(const Shape& shape)
{
    // On a plane just large enough, the start placed so that nothing of
    // the line is clipped.
    const std::int64_t margin = shape.Width / 2 + 2;
    const CanvasPoint start{margin + std::max<std::int64_t>(0, -shape.DeltaX),
                            margin + std::max<std::int64_t>(0, -shape.DeltaY)};
    const CanvasPoint end{start.X + shape.DeltaX, start.Y + shape.DeltaY};
    const auto planeWidth = int(std::abs(shape.DeltaX) + 2 * margin + 1);
    const auto planeHeight = int(std::abs(shape.DeltaY) + 2 * margin + 1);
    const WideLine line(start, end, shape.Width);
    Spans spans;
    spans.Seen = true;
    spans.WorkedOut = true;
    spans.Left = std::numeric_limits<int>::max();
    spans.Right = std::numeric_limits<int>::min();
    spans.Top = line.Bounds(planeWidth, planeHeight).Top - start.Y;
    spans.Rows = line.Spans(planeWidth, planeHeight);
    for (WideLine::RowSpan& row : spans.Rows) {
        row.First -= int(start.X);
        row.Last -= int(start.X);
        if (row.First <= row.Last) {
            spans.Left = std::min(spans.Left, row.First);
            spans.Right = std::max(spans.Right, row.Last);
        }
    }
    return spans;
}

template <typename Painter>
bool LineShapes::Paint(const PaintRecord& line, Painter& painter)
{
    const Shape shape{line.Second.X - line.First.X, line.Second.Y - line.First.Y, line.PenWidth};
    if (std::abs(shape.DeltaX) > MaxExtent || std::abs(shape.DeltaY) > MaxExtent || shape.Width > MaxExtent
        || std::abs(line.First.X) > MaxShift || std::abs(line.First.Y) > MaxShift)
        return false;
    if (shapes_.size() >= MaxShapes)
        shapes_.clear();
    Spans& spans = shapes_[shape];
    if (!spans.WorkedOut) {
        if (!spans.Seen) {
            spans.Seen = true;
            return false;
        }
        spans = WorkOut(shape);
    }

    const std::int64_t top = line.First.Y + spans.Top;
    const auto count = std::int64_t(spans.Rows.size());
    const std::int64_t first = std::max<std::int64_t>(0, -top);
    const std::int64_t last = std::min<std::int64_t>(count - 1, painter.Height() - 1 - top);
    const std::int64_t lastColumn = painter.Width() - 1;
    // Copied, as painting could otherwise change them as far as the
    // compiler can tell.
    const WideLine::RowSpan* const rows = spans.Rows.data();
    const std::int64_t startX = line.First.X;
    const std::uint32_t colour = line.Colour;
    if constexpr (std::is_same_v<std::remove_const_t<Painter>, PixelSurface>) {
        // A line that lies within the surface's width needs no clipping
        // across, which in order is most of what a span costs.
        if (startX + spans.Left >= 0 && startX + spans.Right <= lastColumn) {
            for (std::int64_t index = first; index <= last; ++index) {
                const WideLine::RowSpan row = rows[index];
                if (row.First <= row.Last)
                    PixelRun::Fill(painter.Row(int(top + index)) + (startX + row.First),
                                   std::size_t(row.Last - row.First + 1), colour);
            }
            return true;
        }
    }
    for (std::int64_t index = first; index <= last; ++index) {
        const WideLine::RowSpan row = rows[index];
        const std::int64_t left = std::max<std::int64_t>(startX + row.First, 0);
        const std::int64_t right = std::min<std::int64_t>(startX + row.Last, lastColumn);
        if (left <= right)
            painter.FillSpan(int(top + index), int(left), int(right), colour);
    }
    return true;
}

template bool LineShapes::Paint<const PixelSurface>(const PaintRecord&, const PixelSurface&);
template bool LineShapes::Paint<CoverMask>(const PaintRecord&, CoverMask&);
