// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "PaintBatch.h"

#include "PixelSurface.h"

void PaintBatch::Resolve(QImage& image)
{
    if (records_.empty())
        return;
    const PixelSurface surface(image);
    if (surface.IsEmpty()) {
        records_.clear();
        return;
    }
    double spanArea = 0;
    for (const PaintRecord& record : records_)
        spanArea += record.SpanArea(surface.Width(), surface.Height());
    if (spanArea <= ForwardAreaLimit * double(surface.Width()) * double(surface.Height())) {
        for (const PaintRecord& record : records_)
            record.Paint(surface);
        records_.clear();
        return;
    }
    mask_.Reset(surface);
    shapes_.Reset(records_.size());
    for (auto record = records_.rbegin(); record != records_.rend() && !mask_.IsFull(); ++record) {
        // Only spans are worth the look-up: a thin line or a text costs
        // little more to resolve than to find.
        const bool spans = record->Kind == PaintKind::WideLine || record->Kind == PaintKind::Rectangle;
        if (spans && (!shapes_.Insert(*record) || record->HiddenBy(mask_)))
            continue;
        if (record->Kind == PaintKind::WideLine && lineShapes_.Paint(*record, mask_))
            continue;
        record->Paint(mask_);
    }
    // Keeps the capacity: the next redraw records as many.
    records_.clear();
}
