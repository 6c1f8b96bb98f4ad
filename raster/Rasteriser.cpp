// thyristor — a drawing program for thyristor symbols.
// SPDX-License-Identifier: MIT
#include "Rasteriser.h"

#include "PixelSurface.h"

#include <algorithm>

void Rasteriser::Paint(const DisplayList& list, QImage& image)
{
    if (list.IsEmpty())
        return;
    const PixelSurface surface(image);
    if (surface.IsEmpty())
        return;
    const std::vector<PaintRecord>& records = list.Records();
    const double surfaceArea = double(surface.Width()) * double(surface.Height());
    if (list.SpanArea() <= ForwardAreaLimit * surfaceArea
        || (list.SpanArea() <= ShiftedForwardAreaLimit * surfaceArea && !MostlyRepeated(list))) {
        for (const PaintRecord& record : records)
            if (record.Kind != PaintKind::WideLine || !lineShapes_.Paint(record, surface))
                record.Paint(surface);
        lineShapes_.ForgetUnused();
        return;
    }
    mask_.Reset(surface);
    shapes_.Clear(records.size());
    for (auto record = records.rbegin(); record != records.rend() && !mask_.IsFull(); ++record) {
        // Only spans are worth the look-up: a thin line or a text costs
        // little more to resolve than to find.
        if (record->FillsSpans() && (!shapes_.Insert(*record) || record->HiddenBy(mask_)))
            continue;
        if (record->Kind == PaintKind::WideLine && lineShapes_.Paint(*record, mask_))
            continue;
        record->Paint(mask_);
    }
    lineShapes_.ForgetUnused();
}

bool Rasteriser::MostlyRepeated(const DisplayList& list)
{
    const std::vector<PaintRecord>& records = list.Records();
    const std::size_t step = std::max<std::size_t>(1, records.size() / RepeatSample);
    shapes_.Clear(RepeatSample);
    std::size_t sampled = 0;
    std::size_t repeated = 0;
    for (std::size_t index = 0; index < records.size(); index += step) {
        const PaintRecord& record = records[index];
        if (!record.FillsSpans())
            continue;
        ++sampled;
        repeated += shapes_.Insert(record) ? 0 : 1;
    }
    return 2 * repeated > sampled;
}
