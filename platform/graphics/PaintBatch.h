// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#pragma once

#include "CoverMask.h"
#include "LineShapes.h"
#include "PaintRecord.h"
#include "ShapeSet.h"

#include <QImage>

#include <cstddef>
#include <utility>
#include <vector>

// Primitives kept back to be painted together. Each pixel ends up in the
// colour of the last primitive that covers it, so they are resolved from
// the last to the first, each painting only the pixels that nothing later
// covers: a primitive that repeats the shape of a later one is skipped,
// a fully covered row is skipped per span, and once the surface is fully
// covered everything before is skipped at once. The cost is then that of
// the pixels that show, not of everything drawn. When little is painted
// over anything, as with a thin pen, where keeping the mask would cost more
// than it saves, they are painted in order instead: the pixels are the
// same either way. So are they when they add up to a few surfaces and few
// shapes come again, as with a thick pen over scattered symbols: a wide
// line of a shape met before is then painted in order from its spans,
// which costs less than sorting those spans through the mask.
class PaintBatch final {
public:
    bool IsEmpty() const { return records_.empty(); }
    // Adds the record of these fields, to be painted on that surface.
    template <typename... Fields>
    void Add(const QImage& surface, Fields&&... fields)
    {
        // Summed while the record is at hand: a second pass over all of
        // them would cost more than the sum.
        const PaintRecord& record = records_.emplace_back(std::forward<Fields>(fields)...);
        if (record.Kind == PaintKind::WideLine || record.Kind == PaintKind::Rectangle)
            spanArea_ += record.SpanArea(surface.width(), surface.height());
    }
    // Paints what was added, giving the pixels that painting each record at
    // once would have given, and forgets it.
    void Resolve(QImage& image);

private:
    // Painting in order while the spans add up to at most this many
    // surfaces.
    static constexpr double ForwardAreaLimit = 3.0;
    // Up to this many, when few shapes come again, a wide line painted
    // from its shape's spans costs less in order than through the mask:
    // setting up the mask for a span costs more than filling it.
    static constexpr double ShiftedForwardAreaLimit = 24.0;
    // How many spread-out primitives tell whether most shapes come again,
    // as in a stack of symbols at one place, where resolving skips them.
    static constexpr std::size_t RepeatSample = 256;
    bool MostlyRepeated();

    std::vector<PaintRecord> records_;
    // Their span areas, added up.
    double spanArea_ = 0;
    CoverMask mask_;
    ShapeSet shapes_;
    // Kept from redraw to redraw, which draw the same shapes again.
    LineShapes lineShapes_;
};
