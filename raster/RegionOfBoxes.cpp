// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "RegionOfBoxes.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace {

// Columns [Left, Right] of a band.
struct Span {
    int Left;
    int Right;
    friend bool operator==(const Span&, const Span&) = default;
};

} // namespace

QRegion RegionOfBoxes(std::span<const QRect> boxes)
{
    // Every box starts and ends at a band's edge, so a box covers a band
    // whole or not at all.
    std::vector<int> edges;
    edges.reserve(2 * boxes.size());
    for (const QRect& box : boxes) {
        if (box.isEmpty())
            continue;
        edges.push_back(box.top());
        edges.push_back(box.bottom() + 1);
    }
    if (edges.empty())
        return {};
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

    std::vector<QRect> rects;
    std::vector<Span> spans;
    std::vector<Span> above;
    std::size_t aboveFirst = 0;
    for (std::size_t edge = 0; edge + 1 < edges.size(); ++edge) {
        const int top = edges[edge];
        const int bottom = edges[edge + 1] - 1;
        spans.clear();
        for (const QRect& box : boxes) {
            if (!box.isEmpty() && box.top() <= top && box.bottom() >= bottom)
                spans.push_back({box.left(), box.right()});
        }
        if (spans.empty()) {
            above.clear();
            continue;
        }
        std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.Left < b.Left; });
        std::size_t kept = 0;
        for (std::size_t index = 1; index < spans.size(); ++index) {
            if (spans[index].Left <= spans[kept].Right + 1)
                spans[kept].Right = std::max(spans[kept].Right, spans[index].Right);
            else
                spans[++kept] = spans[index];
        }
        spans.resize(kept + 1);
        // The band above ends where this one starts, as bands follow one
        // another unless one without boxes lies between.
        if (spans == above) {
            for (std::size_t index = aboveFirst; index < rects.size(); ++index)
                rects[index].setBottom(bottom);
            continue;
        }
        aboveFirst = rects.size();
        for (const Span& span : spans)
            rects.emplace_back(QPoint(span.Left, top), QPoint(span.Right, bottom));
        std::swap(above, spans);
    }
    // In this order each rectangle goes below or right of the last one,
    // which a region takes on without merging.
    QRegion region;
    for (const QRect& rect : rects)
        region += rect;
    return region;
}
