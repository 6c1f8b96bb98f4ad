// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "PaintBatch.h"

#include "PixelSurface.h"

#include <algorithm>

// Paints the gathered records either in order or from last to first through the mask, depending on
// their summed span area and on how many repeat. Either way a wide line is tried from its stored
// spans before it is painted from scratch. shapes_ points into records_, so each use of it starts
// with a Reset.
void PaintBatch::Resolve(QImage& image)
{
    if (records_.empty())
        return;
    const PixelSurface surface(image);
    if (surface.IsEmpty()) {
        records_.clear();
        spanArea_ = 0;
        return;
    }
    const double spanArea = spanArea_;
    spanArea_ = 0;
    const double surfaceArea = double(surface.Width()) * double(surface.Height());
    // On 1000 by 800 pixels, up to 2.4 million span pixels go in order and more than 19.2 million
    // through the mask; only in between is the sample taken.
    if (spanArea <= ForwardAreaLimit * surfaceArea
        || (spanArea <= ShiftedForwardAreaLimit * surfaceArea && !MostlyRepeated())) {
        for (const PaintRecord& record : records_)
            if (record.Kind != PaintKind::WideLine || !lineShapes_.Paint(record, surface))
                record.Paint(surface);
        records_.clear();
        lineShapes_.ForgetUnused();
        return;
    }
    mask_.Reset(surface);
    shapes_.Reset(records_.size());
    for (auto record = records_.rbegin(); record != records_.rend() && !mask_.IsFull(); ++record) {
        // Only spans are worth the look-up: a thin line or a text costs
        // little more to resolve than to find.
        const bool spans = record->Kind == PaintKind::WideLine || record->Kind == PaintKind::Rectangle;
        // An equal shape met earlier in this loop was drawn later, so its pixels are already
        // settled, whatever the colours.
        if (spans && (!shapes_.Insert(*record) || record->HiddenBy(mask_)))
            continue;
        if (record->Kind == PaintKind::WideLine && lineShapes_.Paint(*record, mask_))
            continue;
        record->Paint(mask_);
    }
    // Keeps the capacity: the next redraw records as many.
    records_.clear();
    lineShapes_.ForgetUnused();
}

bool PaintBatch::MostlyRepeated()
{
    const std::size_t step = std::max<std::size_t>(1, records_.size() / RepeatSample);
    // At most 511 records are visited, with step 1, so the 512 slots keep an empty one to end each
    // probe.
    shapes_.Reset(RepeatSample);
    std::size_t sampled = 0;
    std::size_t repeated = 0;
    for (std::size_t index = 0; index < records_.size(); index += step) {
        const PaintRecord& record = records_[index];
        if (record.Kind != PaintKind::WideLine && record.Kind != PaintKind::Rectangle)
            continue;
        ++sampled;
        repeated += shapes_.Insert(record) ? 0 : 1;
    }
    // Exactly half, or nothing sampled, counts as not repeated.
    return 2 * repeated > sampled;
}
