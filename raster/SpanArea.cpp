// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "SpanArea.h"

double RectangleSpanArea(const PaintRecord& record, int width, int height)
{
    const PaintRecord::Reach box = record.SpanReach();
    const auto extent = [](Coordinate first, Coordinate last, int size) {
        return std::max<Coordinate>(
            std::clamp<Coordinate>(last, -1, size - 1) - std::clamp<Coordinate>(first, 0, size) + 1, 0);
    };
    return double(extent(box.Left, box.Right, width) * extent(box.Top, box.Bottom, height));
}

double SpanArea(std::span<const PaintRecord> records, int width, int height, double enough)
{
    double sum = 0;
    for (const PaintRecord& record : records) {
        if (!record.FillsSpans())
            continue;
        sum += SpanArea(record, width, height);
        if (sum > enough)
            break;
    }
    return sum;
}
