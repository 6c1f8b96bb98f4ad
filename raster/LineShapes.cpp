// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "LineShapes.h"

#include "WideLine.h"

#include <algorithm>
#include <limits>

ShapeSpans* LineShapes::SpansFor(const Shape& shape)
{
    if (shapes_.Size() >= MaxShapes) {
        shapes_.Clear(MaxShapes);
        painted_ = 0;
    }
    Entry& entry = shapes_.Insert(shape).first;
    if (entry.PaintedIn != list_) {
        entry.PaintedIn = list_;
        ++painted_;
    }
    if (!entry.Seen) {
        entry.Seen = true;
        return nullptr;
    }
    if (!entry.WorkedOut) {
        entry.Spans = WorkOut(shape);
        entry.WorkedOut = true;
    }
    return &entry.Spans;
}

void LineShapes::ForgetUnused()
{
    if (painted_ < shapes_.Size())
        shapes_.EraseIf([this](const Shape&, const Entry& entry) { return entry.PaintedIn != list_; });
    ++list_;
    painted_ = 0;
}

ShapeSpans LineShapes::WorkOut(const Shape& shape)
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
    ShapeSpans spans;
    spans.Left = std::numeric_limits<int>::max();
    spans.Right = std::numeric_limits<int>::min();
    spans.Top = line.Bounds(planeWidth, planeHeight).Top - start.Y;
    spans.Rows = line.Spans(planeWidth, planeHeight);
    for (RowSpan& row : spans.Rows) {
        row.First -= int(start.X);
        row.Last -= int(start.X);
        if (row.First <= row.Last) {
            spans.Left = std::min(spans.Left, row.First);
            spans.Right = std::max(spans.Right, row.Last);
        }
    }
    return spans;
}
