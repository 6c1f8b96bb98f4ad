// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "LineShapes.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <type_traits>
#include <utility>

// Paints wide lines by shifting spans that are worked out once per shape. Paint looks the shape up
// with Find, leaves its first appearance to the caller, runs WorkOut on the second, and from then
// on only moves the stored rows to the start point and clips them. Lay adds pixel offsets for one
// stride, used when painting straight onto a surface. ForgetUnused closes a redraw and relies on
// Find having stamped the shapes looked up during it.
LineShapes::Spans& LineShapes::Find(const Shape& shape)
{
    constexpr std::size_t slotCount = std::size_t(1) << SlotBits;
    // Tested before the look-up, so once 64 shapes are known even a known one clears the table. It
    // stays at most half full, which gives the probe below an empty slot to stop at. A reference
    // returned earlier must not be used after another call.
    if (slots_.empty() || used_ >= MaxShapes) {
        slots_.assign(slotCount, Slot{});
        used_ = 0;
        painted_ = 0;
    }
    std::uint64_t hash = 0;
    for (const std::int64_t value : {shape.DeltaX, shape.DeltaY, shape.Width})
        hash = (hash ^ std::uint64_t(value)) * 0x9E3779B97F4A7C15ull;
    std::size_t index = std::size_t(hash >> (64 - SlotBits));
    while (slots_[index].Used && !(slots_[index].Key == shape))
        index = (index + 1) & (slotCount - 1);
    Slot& slot = slots_[index];
    if (!slot.Used) {
        slot.Used = true;
        slot.Key = shape;
        ++used_;
    }
    // A fresh slot holds 0 while redraw_ starts at 1, so a new shape is counted too, and a
    // repeated one only once per redraw.
    if (slot.PaintedIn != redraw_) {
        slot.PaintedIn = redraw_;
        ++painted_;
    }
    return slot.Value;
}

void LineShapes::ForgetUnused()
{
    if (painted_ < used_) {
        // Open addressing leaves no gap to take out: the shapes kept move
        // to a table of their own.
        std::vector<Slot> old = std::exchange(slots_, {});
        used_ = 0;
        // Fewer than 64 shapes are kept here, so Find cannot clear the new table halfway. redraw_
        // may only advance after this loop, as both the test and Find's stamp use it.
        for (Slot& slot : old) {
            if (slot.Used && slot.PaintedIn == redraw_)
                Find(slot.Key) = std::move(slot.Value);
        }
    }
    ++redraw_;
    painted_ = 0;
}

LineShapes::Spans LineShapes::WorkOut(const Shape& shape)
{
    // On a plane just large enough, the start placed so that nothing of
    // the line is clipped.
    const std::int64_t margin = shape.Width / 2 + 2;
    // For width 5 and deltas -10 and 3 the margin is 4, the start (14, 4), the end (4, 7) and the
    // plane 19 by 12.
    const CanvasPoint start{margin + std::max<std::int64_t>(0, -shape.DeltaX),
                            margin + std::max<std::int64_t>(0, -shape.DeltaY)};
    const CanvasPoint end{start.X + shape.DeltaX, start.Y + shape.DeltaY};
    const auto planeWidth = int(std::abs(shape.DeltaX) + 2 * margin + 1);
    const auto planeHeight = int(std::abs(shape.DeltaY) + 2 * margin + 1);
    const WideLine line(start, end, shape.Width);
    Spans spans;
    // The result replaces the slot's whole value, so both flags have to be set again here.
    spans.Seen = true;
    spans.WorkedOut = true;
    // Should every row be empty, these extremes remain, and Paint takes the line for one off the
    // surface.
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

void LineShapes::Lay(Spans& spans, qsizetype stride)
{
    spans.Stride = stride;
    spans.Stretches.resize(spans.Rows.size());
    spans.Segments.clear();
    for (std::size_t index = 0; index < spans.Rows.size(); ++index) {
        const WideLine::RowSpan row = spans.Rows[index];
        const std::int64_t count = std::max(0, row.Last - row.First + 1);
        // With stride 100, row 2 from column -3 to 1 gives offset 197 and length 5. An empty row
        // keeps an entry of length 0, so that stretches and rows share their index.
        spans.Stretches[index] = {std::int64_t(index) * stride + row.First, count};
        if (!spans.Segments.empty() && PixelRun::Fits(count, spans.Segments.back().Class))
            spans.Segments.back().Last = std::int64_t(index);
        else
            spans.Segments.push_back({std::int64_t(index), std::int64_t(index), PixelRun::ClassOf(count)});
    }
}

template <typename Painter>
bool LineShapes::Paint(const PaintRecord& line, Painter& painter)
{
    const Shape shape{line.Second.X - line.First.X, line.Second.Y - line.First.Y, line.PenWidth};
    if (std::abs(shape.DeltaX) > MaxExtent || std::abs(shape.DeltaY) > MaxExtent || shape.Width > MaxExtent
        || std::abs(line.First.X) > MaxShift || std::abs(line.First.Y) > MaxShift)
        return false;
    Spans& spans = Find(shape);
    if (!spans.WorkedOut) {
        // Working out pays only for a shape that returns, so the first sighting is just noted.
        if (!spans.Seen) {
            spans.Seen = true;
            return false;
        }
        spans = WorkOut(shape);
    }

    const std::int64_t top = line.First.Y + spans.Top;
    const auto count = std::int64_t(spans.Rows.size());
    // With top -5, 20 rows and height 10, rows 5 to 14 remain, which land on surface rows 0 to 9.
    const std::int64_t first = std::max<std::int64_t>(0, -top);
    const std::int64_t last = std::min<std::int64_t>(count - 1, painter.Height() - 1 - top);
    const std::int64_t lastColumn = painter.Width() - 1;
    // Copied, as painting could otherwise change them as far as the
    // compiler can tell.
    const WideLine::RowSpan* const rows = spans.Rows.data();
    const std::int64_t startX = line.First.X;
    const std::uint32_t colour = line.Colour;
    // Off the surface, above, below or across: nothing to paint.
    if (first > last || startX + spans.Right < 0 || startX + spans.Left > lastColumn)
        return true;
    if constexpr (std::is_same_v<std::remove_const_t<Painter>, PixelSurface>) {
        // A line that lies within the surface's width needs no clipping
        // across, which in order is most of what a span costs.
        if (startX + spans.Left >= 0 && startX + spans.Right <= lastColumn) {
            // Stride starts at 0, so the first paint onto a surface lays the stretches out, and
            // later ones reuse them until the stride changes.
            if (spans.Stride != painter.Stride())
                Lay(spans, painter.Stride());
            // May lie before the first pixel when top is negative; the clipping to first and last
            // brings each stretch painted back onto the surface.
            const std::int64_t origin = top * painter.Stride() + startX;
            for (const Spans::Segment& segment : spans.Segments) {
                const std::int64_t from = std::max(segment.First, first);
                const std::int64_t to = std::min(segment.Last, last);
                if (from <= to)
                    PixelRun::FillStretches(painter.Row(0), origin, spans.Stretches.data() + from,
                                            std::size_t(to - from + 1), segment.Class, colour);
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
