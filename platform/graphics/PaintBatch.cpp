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
        if (shapes_.Insert(*record))
            record->Paint(mask_);
    }
    // Keeps the capacity: the next redraw records as many.
    records_.clear();
}
